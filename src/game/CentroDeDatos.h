#pragma once
// Small typed values kept between runs, one file per key in the data directory ("i" holds the
// language, "s" the look sensitivity). Each file is one CentroDeDatos+Datos record in the .NET
// binary object format, so files written by other builds of the game read here too.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace noche {

// The game never stores pictures; the slot is kept so the record has the shape every reader expects.
struct Imagen {};

class CentroDeDatos {
  public:
    CentroDeDatos() = delete;

    // The record one file holds. Only the member of the saved kind carries a value.
    struct Datos {
        int32_t datosInt = 0;
        float datosFloat = 0.f;
        std::optional<std::string> datosString;
        std::optional<std::vector<int32_t>> datosArrayInt;
        std::optional<std::vector<Imagen>> datosTexture2D;  // always written as absent
    };

    // Names the stream carries for the record's library, the picture library and the picture type.
    struct Bibliotecas {
        std::string clase = "Noche";
        std::string imagenes = "NocheMotor";
        std::string tipoImagenes = "NocheMotor.Texture2D[]";
    };

    // The data directory, read when the class is first used.
    inline static std::string rutaArchivo;
    // The cache: the last value saved or loaded of each kind.
    inline static int32_t datosInt = 0;
    inline static float datosFloat = 0.f;
    inline static std::optional<std::string> datosString;
    inline static std::optional<std::vector<int32_t>> datosArrayInt;
    inline static std::optional<std::vector<Imagen>> datosTexture2D;

    static void GuardarInt(std::string_view key, int32_t valor);
    static int32_t CargarInt(std::string_view key);
    static void GuardarFloat(std::string_view key, float valor);
    static float CargarFloat(std::string_view key);
    static void GuardarString(std::string_view key, std::optional<std::string> valor);
    // None when the file's record has no text (it was saved as another kind); "" when there is no file.
    static std::optional<std::string> CargarString(std::string_view key);
    static void GuardarArrayInt(std::string_view key, std::optional<std::vector<int32_t>> valor);
    static std::optional<std::vector<int32_t>> CargarArrayInt(std::string_view key);

    // `tipo` is "Int", "Float", "String", "ArrayInt" or "Texture2D"; any other saves a record of
    // defaults and loads nothing. A file that exists but is not a readable record loads as a missing
    // one, and a key that would leave the data directory is refused; both say so on the console.
    static void GuardarDatos(std::string_view tipo, std::string_view key);
    static void CargarDatos(std::string_view tipo, std::string_view key);

    static std::vector<std::byte> Codificar(const Datos& datos);
    static std::vector<std::byte> Codificar(const Datos& datos, const Bibliotecas& nombres);
    // The record of a stream from any writer: the class is found by its name and members by theirs.
    static std::optional<Datos> Decodificar(std::span<const std::byte> bytes, std::string* error);

    // Forgets the data directory and the cache, as at start-up, so a test can point it elsewhere.
    static void ReiniciarParaPruebas();

  private:
    static void LeerRuta();
    static void CacheSinArchivo();
    inline static bool rutaLeida_ = false;
};

}  // namespace noche
