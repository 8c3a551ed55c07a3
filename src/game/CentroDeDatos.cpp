/*
 * Stores one typed value per key as a .NET binary record and reads it back. The typed Guardar
 * methods put the value in the cache and let GuardarDatos encode and write it; the Cargar ones let
 * CargarDatos refill the cache and return what it holds. Codificar and Decodificar turn a record
 * into bytes and back without touching the cache. Whatever keeps a file from being read ends in
 * defaults, so callers get a value and not an error.
 */
#include "game/CentroDeDatos.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/Nrbf.h"

namespace noche {

namespace nrbf = engine::nrbf;

namespace {

// Room for an integer list of a million entries; anything bigger is not one of our files.
constexpr std::size_t kMaxFileBytes = 4u << 20;

constexpr std::string_view kClase = "CentroDeDatos+Datos";

// Ids as .NET numbers them: the record first, then the two libraries, then what hangs off the record.
constexpr int32_t kIdDatos = 1;
constexpr int32_t kIdBibliotecaClase = 2;
constexpr int32_t kIdBibliotecaImagenes = 3;

// Other writers put the class in their own namespaces; what counts is that it is the nested Datos.
bool EsClaseDatos(std::string_view name) {
    if (name == "Datos") return true;
    if (name.size() <= 5 || !name.ends_with("Datos")) return false;
    const char before = name[name.size() - 6];
    return before == '+' || before == '.';
}

bool EsPrimitivo(const nrbf::Value* v, nrbf::PrimitiveType type) {
    return v && v->kind == nrbf::Value::Kind::Primitive && v->primitive.type == type;
}

}  // namespace

std::vector<std::byte> CentroDeDatos::Codificar(const Datos& datos) {
    return Codificar(datos, Bibliotecas{});
}

// Writes all five members whatever kind was saved, since Decodificar refuses a record that lacks
// one.
std::vector<std::byte> CentroDeDatos::Codificar(const Datos& datos, const Bibliotecas& nombres) {
    using nrbf::BinaryType;
    using nrbf::PrimitiveType;
    // The values further down carry no names in the stream, so they must be written in this same
    // order and with these types.
    const nrbf::Writer::Member miembros[] = {
        {"datosInt", {BinaryType::Primitive, PrimitiveType::Int32, {}, 0}},
        {"datosFloat", {BinaryType::Primitive, PrimitiveType::Single, {}, 0}},
        {"datosString", {BinaryType::String, PrimitiveType::Null, {}, 0}},
        {"datosArrayInt", {BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, 0}},
        {"datosTexture2D",
         {BinaryType::Class, PrimitiveType::Null, nombres.tipoImagenes, kIdBibliotecaImagenes}},
    };
    nrbf::Writer w;
    w.Header(kIdDatos);
    w.Library(kIdBibliotecaClase, nombres.clase);
    w.Library(kIdBibliotecaImagenes, nombres.imagenes);
    w.ClassWithMembersAndTypes(kIdDatos, kClase, miembros, kIdBibliotecaClase);
    // Ids must be unique within the stream. Text and list together take 4 and 5; a list without
    // text takes 4.
    int32_t siguiente = kIdBibliotecaImagenes + 1;
    w.RawPrimitive(nrbf::Primitive::Int32(datos.datosInt));
    w.RawPrimitive(nrbf::Primitive::Single(datos.datosFloat));
    if (datos.datosString)
        w.String(siguiente++, *datos.datosString);
    else
        w.Null();
    // The list is referenced here and written after the record, as .NET does.
    const int32_t idLista = datos.datosArrayInt ? siguiente++ : 0;
    if (datos.datosArrayInt)
        w.Reference(idLista);
    else
        w.Null();
    w.Null();  // pictures
    if (datos.datosArrayInt) w.ArraySinglePrimitive(idLista, *datos.datosArrayInt);
    w.MessageEnd();
    return w.Take();
}

// Returns a complete record or nothing: the first member that is missing or of the wrong type ends
// the decoding. The reason goes to error, which may be null.
std::optional<CentroDeDatos::Datos> CentroDeDatos::Decodificar(std::span<const std::byte> bytes,
                                                               std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Datos> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string reason;
    auto graph = nrbf::Decode(bytes, &reason);
    if (!graph) return fail(reason);
    const nrbf::Object* root = graph->Root();
    const auto* clase = root ? std::get_if<nrbf::ClassObject>(&root->body) : nullptr;
    if (!clase) return fail("the stream's root is not a record");
    if (!EsClaseDatos(clase->Name()))
        return fail("the record is a " + clase->Name() + ", not a " + std::string(kClase));

    Datos d;
    const nrbf::Value* v = clase->Member("datosInt");
    if (!EsPrimitivo(v, nrbf::PrimitiveType::Int32))
        return fail("datosInt is missing or not a 32-bit integer");
    // The check above has established a 32-bit value, so narrowing from 64 bits loses nothing.
    d.datosInt = static_cast<int32_t>(v->primitive.AsInt64());

    v = clase->Member("datosFloat");
    if (!EsPrimitivo(v, nrbf::PrimitiveType::Single)) return fail("datosFloat is missing or not a float");
    d.datosFloat = v->primitive.AsSingle();

    v = clase->Member("datosString");
    if (!v) return fail("datosString is missing");
    // A null text is valid and leaves datosString empty, which is different from a text of length
    // zero.
    if (!v->IsNull()) {
        const auto* s = graph->StringOf(*v);
        if (!s) return fail("datosString is not a text");
        d.datosString = s->value;
    }

    v = clase->Member("datosArrayInt");
    if (!v) return fail("datosArrayInt is missing");
    if (!v->IsNull()) {
        const auto* a = graph->ArrayOf(*v);
        // Arrays of several dimensions or of other element types are refused here, so the loop
        // below can read each item as an Int32.
        if (!a || a->lengths.size() != 1 || a->item_type.type != nrbf::BinaryType::Primitive ||
            a->item_type.primitive != nrbf::PrimitiveType::Int32)
            return fail("datosArrayInt is not a list of 32-bit integers");
        std::vector<int32_t> lista;
        lista.reserve(a->items.size());
        for (const auto& item : a->items) lista.push_back(static_cast<int32_t>(item.primitive.AsInt64()));
        d.datosArrayInt = std::move(lista);
    }

    v = clase->Member("datosTexture2D");
    if (!v) return fail("datosTexture2D is missing");
    if (!v->IsNull()) {
        // Pictures from another writer cannot be shown here; keep only how many there were.
        const auto* a = graph->ArrayOf(*v);
        if (!a) return fail("datosTexture2D is not a list");
        d.datosTexture2D = std::vector<Imagen>(a->items.size());
    }
    return d;
}

CentroDeDatos::CentroDeDatos(const engine::DataDirectory& directorio) : directorio_(&directorio) {}

// When the world has no directory, propio_ owns a new one and directorio_ points into it, so both
// last as long as the store.
CentroDeDatos::CentroDeDatos(engine::World& world) {
    directorio_ = world.services().Find<engine::DataDirectory>();
    if (!directorio_) {
        propio_ = std::make_unique<engine::DataDirectory>();
        directorio_ = propio_.get();
    }
}

// Defined here because the header only declares DataDirectory, and unique_ptr needs the full type
// to delete it.
CentroDeDatos::~CentroDeDatos() = default;

std::filesystem::path CentroDeDatos::ArchivoDe(std::string_view key) const {
    return std::filesystem::path(rutaArchivo) / (std::string(key) + ".dat");
}

// Reads the path once. A value put in rutaArchivo before the first save or load is overwritten;
// one put there later is used.
void CentroDeDatos::LeerRuta() {
    if (rutaLeida_) return;
    rutaArchivo = directorio_->Path().string();
    rutaLeida_ = true;
}

// Resets these four kinds together, whichever was asked for: a failed load of an integer also
// clears the cached text and list. The text becomes "" and not none.
void CentroDeDatos::CacheSinArchivo() {
    datosInt = 0;
    datosFloat = 0.f;
    datosString = std::string();
    datosArrayInt.reset();
}

// The record starts from defaults and receives one kind only, and it replaces the whole file:
// saving an integer under a key that held a text drops the text.
void CentroDeDatos::GuardarDatos(std::string_view tipo, std::string_view key) {
    LeerRuta();
    // Nothing is written for a refused key, but the cache already holds the new value when a typed
    // Guardar method made the call.
    if (!engine::DataDirectory::IsValidFileKey(key)) return;
    Datos d;
    if (tipo == "Int")
        d.datosInt = datosInt;
    else if (tipo == "Float")
        d.datosFloat = datosFloat;
    else if (tipo == "String")
        d.datosString = datosString;
    else if (tipo == "ArrayInt")
        d.datosArrayInt = datosArrayInt;
    else if (tipo == "Texture2D")
        d.datosTexture2D = datosTexture2D;
    const auto archivo = ArchivoDe(key);
    engine::SaveFileAtomically(archivo, Codificar(d), "data file");
}

void CentroDeDatos::CargarDatos(std::string_view tipo, std::string_view key) {
    LeerRuta();
    if (!engine::DataDirectory::IsValidFileKey(key)) {
        CacheSinArchivo();
        return;
    }
    const auto archivo = ArchivoDe(key);
    std::error_code ec;
    // A missing file is normal and gives defaults without a warning. If the lookup itself fails,
    // ec is set and the read below is tried, so a failure there gets reported.
    if (!std::filesystem::exists(archivo, ec) && !ec) {
        CacheSinArchivo();
        return;
    }
    std::string error;
    std::optional<Datos> d;
    // Reading and decoding share error, so the warning below gives the reason of whichever step
    // failed.
    if (auto bytes = engine::ReadWholeFile(archivo, kMaxFileBytes, &error)) d = Decodificar(*bytes, &error);
    if (!d) {
        engine::Log::Warning("data file '" + archivo.string() + "' is not readable (" + error +
                             "); using defaults");
        CacheSinArchivo();
        return;
    }
    // Only the requested kind enters the cache. Loading an integer from a file saved as a float
    // gives 0, the default its record carries.
    if (tipo == "Int")
        datosInt = d->datosInt;
    else if (tipo == "Float")
        datosFloat = d->datosFloat;
    else if (tipo == "String")
        datosString = std::move(d->datosString);
    else if (tipo == "ArrayInt")
        datosArrayInt = std::move(d->datosArrayInt);
    else if (tipo == "Texture2D")
        datosTexture2D = std::move(d->datosTexture2D);
}

void CentroDeDatos::GuardarInt(std::string_view key, int32_t valor) {
    datosInt = valor;
    GuardarDatos("Int", key);
}

int32_t CentroDeDatos::CargarInt(std::string_view key) {
    CargarDatos("Int", key);
    return datosInt;
}

void CentroDeDatos::GuardarFloat(std::string_view key, float valor) {
    datosFloat = valor;
    GuardarDatos("Float", key);
}

float CentroDeDatos::CargarFloat(std::string_view key) {
    CargarDatos("Float", key);
    return datosFloat;
}

void CentroDeDatos::GuardarString(std::string_view key, std::optional<std::string> valor) {
    datosString = std::move(valor);
    GuardarDatos("String", key);
}

std::optional<std::string> CentroDeDatos::CargarString(std::string_view key) {
    CargarDatos("String", key);
    return datosString;
}

void CentroDeDatos::GuardarArrayInt(std::string_view key, std::optional<std::vector<int32_t>> valor) {
    datosArrayInt = std::move(valor);
    GuardarDatos("ArrayInt", key);
}

std::optional<std::vector<int32_t>> CentroDeDatos::CargarArrayInt(std::string_view key) {
    CargarDatos("ArrayInt", key);
    return datosArrayInt;
}

}  // namespace noche
