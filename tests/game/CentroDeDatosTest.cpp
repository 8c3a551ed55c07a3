/*
 * Checks how CentroDeDatos saves a value under a key as an NRBF record in `<key>.dat` and reads it
 * back, including when the file is missing, damaged or written by someone else. The fixture gives
 * each test its own temporary directory and a store on it. The store's public datos* fields are
 * state that loads overwrite, so tests plant stale values there to prove that a result came from
 * the file or from a reset. Format tests go round the store, comparing Codificar and Decodificar
 * with a reference file and with records built by nrbf::Writer.
 */
#include "game/CentroDeDatos.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/Nrbf.h"

namespace noche {
namespace {

namespace fs = std::filesystem;
namespace nrbf = engine::nrbf;
using Bytes = std::vector<std::byte>;

// Stream-buffer iterators take the bytes as they are, where formatted extraction would skip
// whitespace. A file that can't be opened comes back as an empty vector, so callers that need
// content must check for it.
Bytes Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Bytes out(chars.size());
    std::transform(chars.begin(), chars.end(), out.begin(), [](char c) { return static_cast<std::byte>(c); });
    return out;
}

// Replaces whatever the file held. The parent directory must already exist, since an ofstream
// doesn't create one and a failed open goes unreported here; that is why callers run
// create_directories first.
void Write(const fs::path& p, const Bytes& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Reference() {
    const fs::path p = fs::path(NOCHE_TEST_DATA_DIR) / "nrbf" / "string-es.dat";
    // ADD_FAILURE records the failure and carries on, because the fatal gtest macros can't be used
    // in a function that returns a value. The caller then gets empty bytes.
    if (!fs::exists(p)) ADD_FAILURE() << "missing test data: " << p;
    return Read(p);
}

// The names .NET's own writer put in the reference file.
CentroDeDatos::Bibliotecas ReferenceNames() {
    return {"peer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
            "Motor, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", "Motor.Texture2D[]"};
}

class CentroDeDatosTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        // The process id and a random number keep test processes running at the same time out of
        // each other's files.
        dir = fs::temp_directory_path() /
              ("noche-datos-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        data = dir / "data";
        // The directory comes first because the store is built from it; TearDown destroys them in
        // the opposite order so the store never outlives its directory.
        directorio.emplace(data);
        centro.emplace(*directorio);
    }
    void TearDown() override {
        centro.reset();
        directorio.reset();
        // With an error_code, remove_all reports trouble instead of throwing, so a failed cleanup
        // doesn't fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Names are sorted because directory iteration has no fixed order. A data directory that
    // doesn't exist gives the same empty list as an empty one.
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        if (fs::exists(data))
            for (const auto& e : fs::directory_iterator(data)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // A new store of the same directory, holding nothing in memory (as after a restart).
    void Reiniciar() {
        centro.reset();
        centro.emplace(*directorio);
    }
    fs::path dir, data;
    std::optional<engine::DataDirectory> directorio;
    std::optional<CentroDeDatos> centro;
};

TEST_F(CentroDeDatosTest, FirstRunReadsDefaultsAndCreatesNoFile) {
    EXPECT_EQ(centro->CargarFloat("s"), 0.f);
    // A missing file yields an empty but present text, while the missing list below is nullopt:
    // the two defaults differ.
    EXPECT_EQ(centro->CargarString("i"), std::optional<std::string>(""));
    EXPECT_EQ(centro->CargarInt("i"), 0);
    EXPECT_EQ(centro->CargarArrayInt("i"), std::nullopt);
    EXPECT_EQ(centro->rutaArchivo, data.string());
    EXPECT_TRUE(Files().empty());
}

TEST_F(CentroDeDatosTest, EveryKindComesBackAsSaved) {
    centro->GuardarInt("n", INT32_MIN);
    centro->GuardarFloat("s", -0.37f);
    centro->GuardarString("i", "es");
    centro->GuardarString("u", "año 👻");
    centro->GuardarString("e", "");
    centro->GuardarArrayInt("a", std::vector<int32_t>{3, -1, INT32_MAX});
    centro->GuardarArrayInt("z", std::vector<int32_t>{});
    // Without a new store, the values could come from fields still in memory rather than from
    // disk.
    Reiniciar();  // as after a restart

    EXPECT_EQ(centro->CargarInt("n"), INT32_MIN);
    EXPECT_EQ(centro->CargarFloat("s"), -0.37f);
    EXPECT_EQ(centro->CargarString("i"), std::optional<std::string>("es"));
    EXPECT_EQ(centro->CargarString("u"), std::optional<std::string>("año 👻"));
    EXPECT_EQ(centro->CargarString("e"), std::optional<std::string>(""));
    EXPECT_EQ(centro->CargarArrayInt("a"), (std::vector<int32_t>{3, -1, INT32_MAX}));
    // An empty list must come back as a present, empty vector; a nullopt would compare unequal to
    // it.
    EXPECT_EQ(centro->CargarArrayInt("z"), std::vector<int32_t>{});
    // Keys are file names as they are: "s" is "s.dat" directly in the data directory.
    EXPECT_EQ(Files(),
              (std::vector<std::string>{"a.dat", "e.dat", "i.dat", "n.dat", "s.dat", "u.dat", "z.dat"}));
}

TEST_F(CentroDeDatosTest, AFileHoldsOnlyTheSavedKind) {
    // Leftovers of the other kinds sit in the fields while a text is saved. If saving wrote the
    // fields wholesale, these nines would show up in i.dat.
    centro->datosInt = 9;
    centro->datosFloat = 9.f;
    centro->datosArrayInt = std::vector<int32_t>{9};
    centro->GuardarString("i", "es");
    std::string error;
    // Decoding the bytes directly shows what is in the file, with no help from the store's fields.
    auto d = CentroDeDatos::Decodificar(Read(data / "i.dat"), &error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->datosInt, 0);
    EXPECT_EQ(d->datosFloat, 0.f);
    EXPECT_EQ(d->datosString, std::optional<std::string>("es"));
    EXPECT_FALSE(d->datosArrayInt);
    EXPECT_FALSE(d->datosTexture2D);
}

// Every file holds a full record with just one kind filled in, so asking for another kind reads
// that slot's default: "f" holds 2.5 as a float and its int slot is 0.
TEST_F(CentroDeDatosTest, LoadingAsAnotherKindGivesThatKindsDefault) {
    centro->GuardarFloat("f", 2.5f);
    centro->GuardarString("t", "en");
    centro->GuardarInt("n", 7);
    centro->GuardarArrayInt("a", std::vector<int32_t>{1});

    EXPECT_EQ(centro->CargarInt("f"), 0);
    // The record's absent text, not the empty text of a missing file.
    EXPECT_EQ(centro->CargarString("f"), std::nullopt);
    EXPECT_EQ(centro->CargarArrayInt("f"), std::nullopt);
    EXPECT_EQ(centro->CargarFloat("t"), 0.f);
    EXPECT_EQ(centro->CargarInt("t"), 0);
    EXPECT_EQ(centro->CargarFloat("n"), 0.f);
    EXPECT_EQ(centro->CargarString("a"), std::nullopt);
    EXPECT_EQ(centro->CargarArrayInt("t"), std::nullopt);
}

TEST_F(CentroDeDatosTest, TypeNamesAreComparedExactly) {
    centro->datosInt = 5;
    centro->GuardarDatos("int", "k");  // no such kind: a record of defaults
    EXPECT_EQ(centro->CargarInt("k"), 0);

    centro->GuardarInt("k", 5);
    // 11 differs from the 5 on disk, so a copy made in spite of the unknown type name would show.
    centro->datosInt = 11;
    centro->CargarDatos("INT", "k");  // copies nothing
    EXPECT_EQ(centro->datosInt, 11);

    // Pictures are never stored: the slot reads back absent.
    centro->datosTexture2D = std::vector<Imagen>(2);
    centro->GuardarDatos("Texture2D", "p");
    centro->CargarDatos("Texture2D", "p");
    EXPECT_FALSE(centro->datosTexture2D);
}

// Only "Int" is asked for, yet the other fields are reset too, so nothing from an earlier load
// survives a missing file.
TEST_F(CentroDeDatosTest, AMissingFileResetsTheWholeCache) {
    centro->datosInt = 3;
    centro->datosFloat = 3.f;
    centro->datosString = "x";
    centro->datosArrayInt = std::vector<int32_t>{3};
    centro->CargarDatos("Int", "nothing");
    EXPECT_EQ(centro->datosInt, 0);
    EXPECT_EQ(centro->datosFloat, 0.f);
    EXPECT_EQ(centro->datosString, std::optional<std::string>(""));
    EXPECT_FALSE(centro->datosArrayInt);
    EXPECT_TRUE(Files().empty());
}

TEST_F(CentroDeDatosTest, ReadsTheFileDotNetWrote) {
    fs::create_directories(data);
    Write(data / "i.dat", Reference());
    engine::LogCapture log;
    EXPECT_EQ(centro->CargarString("i"), std::optional<std::string>("es"));
    EXPECT_EQ(centro->CargarFloat("i"), 0.f);
    // A readable file must load silently; the console line is kept for files that can't be used.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CentroDeDatosTest, WritesTheSameBytesAsDotNetGivenItsNames) {
    CentroDeDatos::Datos d;
    d.datosString = "es";
    // Only the library and type names are passed in, so equal bytes mean that record order, ids
    // and layout agree with the reference as well.
    EXPECT_EQ(CentroDeDatos::Codificar(d, ReferenceNames()), Reference());
}

TEST_F(CentroDeDatosTest, OurFilesHaveTheReferenceShape) {
    using R = nrbf::RecordType;
    struct Case {
        const char* name;
        CentroDeDatos::Datos datos;
        std::vector<R> records;
    };
    CentroDeDatos::Datos texto, lista, nada;
    texto.datosString = "en";
    lista.datosArrayInt = std::vector<int32_t>{4, 5};
    // Every file opens with these records: the header, two libraries and the class. The int and
    // float values follow as raw bytes and add no record of their own, so the tails below cover
    // only text, list and pictures.
    const std::vector<R> head = {R::SerializedStreamHeader, R::BinaryLibrary, R::BinaryLibrary,
                                 R::ClassWithMembersAndTypes};
    auto with = [&](std::vector<R> tail) {
        auto all = head;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    const Case cases[] = {
        {"text", texto, with({R::BinaryObjectString, R::ObjectNull, R::ObjectNull, R::MessageEnd})},
        {"list", lista,
         with({R::ObjectNull, R::MemberReference, R::ObjectNull, R::ArraySinglePrimitive, R::MessageEnd})},
        {"defaults", nada, with({R::ObjectNull, R::ObjectNull, R::ObjectNull, R::MessageEnd})},
    };
    const auto reference = nrbf::Decode(Reference(), nullptr);
    ASSERT_TRUE(reference);
    const auto& ref_class = std::get<nrbf::ClassObject>(reference->Root()->body);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto g = nrbf::Decode(CentroDeDatos::Codificar(c.datos), &error);
        ASSERT_TRUE(g) << error;
        EXPECT_EQ(g->records, c.records);
        const auto& ours = std::get<nrbf::ClassObject>(g->Root()->body);
        EXPECT_EQ(ours.Name(), ref_class.Name());
        EXPECT_EQ(ours.info->member_names, ref_class.info->member_names);
        // The first four member types must equal the reference's. The fifth names a class in a
        // library, and our library names differ from the reference's, so it is checked separately
        // below.
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(ours.info->member_types[i], ref_class.info->member_types[i]);
        EXPECT_EQ(ours.info->member_types[4].type, nrbf::BinaryType::Class);
        EXPECT_EQ(g->libraries.at(ours.info->member_types[4].library_id), "NocheMotor");
        EXPECT_EQ(g->libraries.at(*ours.info->library_id), "Noche");
    }
}

TEST_F(CentroDeDatosTest, RecordsFromOtherWritersAreMatchedByName) {
    // Another namespace for the class, its own library names and an extra member: still our record.
    nrbf::Writer w;
    w.Header(1);
    w.Library(7, "Otro");
    const nrbf::Writer::Member members[] = {
        {"extra", {nrbf::BinaryType::String, nrbf::PrimitiveType::Null, {}, 0}},
        {"datosTexture2D", {nrbf::BinaryType::Object, nrbf::PrimitiveType::Null, {}, 0}},
        {"datosArrayInt", {nrbf::BinaryType::PrimitiveArray, nrbf::PrimitiveType::Int32, {}, 0}},
        {"datosString", {nrbf::BinaryType::String, nrbf::PrimitiveType::Null, {}, 0}},
        {"datosFloat", {nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Single, {}, 0}},
        {"datosInt", {nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Int32, {}, 0}},
    };
    w.ClassWithMembersAndTypes(1, "Juego.CentroDeDatos+Datos", members, 7);
    // Values carry no names in the stream, so they must be written in the order of `members`:
    // extra, picture, list, text, float, int.
    w.String(2, "x");
    w.Null();
    // Points ahead to object 3, the array written after the class, so the reader has to resolve a
    // reference to an object it hasn't met yet.
    w.Reference(3);
    w.Null();
    w.RawPrimitive(nrbf::Primitive::Single(1.f));
    w.RawPrimitive(nrbf::Primitive::Int32(42));
    w.ArraySinglePrimitive(3, std::vector<int32_t>{8});
    w.MessageEnd();
    fs::create_directories(data);
    Write(data / "o.dat", w.Take());
    EXPECT_EQ(centro->CargarInt("o"), 42);
    EXPECT_EQ(centro->CargarArrayInt("o"), std::vector<int32_t>{8});
}

TEST_F(CentroDeDatosTest, AnUnreadableFileLoadsAsMissingWithOneConsoleLine) {
    CentroDeDatos::Datos wrong_type;
    wrong_type.datosInt = 1;
    auto other_class = CentroDeDatos::Codificar(wrong_type);
    // Same length, other class name: "CentroDeDatos+Datos" -> "CentroDeDatos+Otro_".
    const std::string from = "+Datos", to = "+Otro_";
    auto it =
        std::search(other_class.begin(), other_class.end(), reinterpret_cast<const std::byte*>(from.data()),
                    reinterpret_cast<const std::byte*>(from.data() + from.size()));
    // NRBF strings carry their length, so a replacement of equal length leaves the rest of the
    // stream readable and the class name is the only thing wrong.
    ASSERT_NE(it, other_class.end());
    std::copy_n(reinterpret_cast<const std::byte*>(to.data()), to.size(), it);
    // With the reference's names the layout matches its bytes: 0xF3 is the primitive type of datosInt.
    auto int_as_single = CentroDeDatos::Codificar(wrong_type, ReferenceNames());
    ASSERT_EQ(int_as_single[0xF3], std::byte{8});
    // 8 is Int32 and 11 is Single in NRBF. Both take four bytes, so the stream still decodes and
    // only the check of the member's type can refuse it.
    int_as_single[0xF3] = std::byte{11};

    const auto ref = Reference();
    ASSERT_GE(ref.size(), 150u);
    auto png = Bytes{std::byte{0x89}, std::byte{'P'},  std::byte{'N'},
                     std::byte{'G'},  std::byte{'\r'}, std::byte{'\n'}};
    struct Case {
        const char* name;
        Bytes content;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"truncated", Bytes(ref.begin(), ref.begin() + 150)},
        {"foreign", png},
        {"other class", other_class},
        {"member of the wrong type", int_as_single},
        {"huge string length",
         [&] {
             auto b = ref;
             // Lengths are stored seven bits to a byte, the high bit meaning that more follows.
             // 0xFF therefore pulls in the next byte, the 'e' (0x65): 127 + 101 * 128 = 13055
             // characters claimed where there are two.
             b[0x11D] = std::byte{0xFF};  // the length byte of "es"
             return b;
         }()},
    };
    fs::create_directories(data);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(data / "i.dat", c.content);
        // Stale values make the reset visible: a load that merely gave up would leave 5 and
        // "stale" behind.
        centro->datosInt = 5;
        centro->datosString = "stale";
        engine::LogCapture log;
        EXPECT_EQ(centro->CargarString("i"), std::optional<std::string>(""));
        EXPECT_EQ(centro->datosInt, 0);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains("i.dat"));
        EXPECT_EQ(Read(data / "i.dat"), c.content);  // left for the player, not deleted
    }
    // Every cut of a real file, and a directory where the file should be.
    for (std::size_t n = 0; n < ref.size(); ++n) {
        Write(data / "i.dat", Bytes(ref.begin(), ref.begin() + static_cast<std::ptrdiff_t>(n)));
        EXPECT_EQ(centro->CargarString("i"), std::optional<std::string>("")) << n;
    }
    fs::create_directory(data / "d.dat");
    // Starts a new capture after the loop, so the lines logged for the cuts aren't counted here.
    engine::LogCapture log;
    EXPECT_EQ(centro->CargarInt("d"), 0);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(CentroDeDatosTest, KeysThatLeaveTheDirectoryAreRefused) {
    fs::create_directories(data);
    fs::create_directories(dir / "x");
    // The last key is built with an explicit length of 3; from a plain literal it would stop at
    // the null character and become the valid key "s".
    const std::string keys[] = {"", "..", ".", "../s", "x/../s", "a/b", "a\\b", ".s", std::string("s\0x", 3)};
    for (const auto& key : keys) {
        SCOPED_TRACE(key);
        engine::LogCapture log;
        centro->GuardarFloat(key, 1.f);
        EXPECT_EQ(log.Lines().size(), 1u);
        centro->datosString = "stale";
        EXPECT_EQ(centro->CargarFloat(key), 0.f);
        EXPECT_EQ(centro->datosString, std::optional<std::string>(""));
        // The capture spans both calls, so the count is cumulative: one line for the refused save
        // and a second for the refused load.
        EXPECT_EQ(log.Lines().size(), 2u);
    }
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);  // data and x only
    EXPECT_TRUE(fs::is_empty(dir / "x"));
}

TEST_F(CentroDeDatosTest, AFailedSaveKeepsThePreviousValue) {
    centro->GuardarFloat("s", 0.8f);
    {
        // Writes past a few bytes fail, as on a full disk.
        auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{}, lowered{};
        getrlimit(RLIMIT_FSIZE, &old);
        lowered = old;
        // Only the soft limit drops, to 8 bytes, less than a record needs. The hard limit stays,
        // so the old value can be put back without privileges.
        lowered.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &lowered);
        engine::LogCapture log;
        centro->GuardarFloat("s", 0.1f);
        // The limit covers the whole process, so it is lifted before the checks run.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, old_handler);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    EXPECT_EQ(centro->CargarFloat("s"), 0.8f);
    // The failed save must leave no partial or temporary file beside the old one.
    EXPECT_EQ(Files(), std::vector<std::string>{"s.dat"});
}

// A store keeps the directory it was made for; a world's store is that of the world's directory.
TEST_F(CentroDeDatosTest, AStoreReadsTheDirectoryItWasMadeFor) {
    centro->GuardarInt("n", 1);
    engine::DataDirectory otro(dir / "elsewhere");
    CentroDeDatos alli(otro);
    EXPECT_EQ(centro->CargarInt("n"), 1);
    EXPECT_EQ(alli.CargarInt("n"), 0);
    EXPECT_EQ(alli.rutaArchivo, (dir / "elsewhere").string());

    engine::World world;
    world.services().Provide(otro);
    // A short-lived store built from the world writes into the directory the world provides.
    // `alli`, which read 0 before, now reads 2, so loads go back to the disk, and the fixture's
    // own "n" stays 1.
    CentroDeDatos(world).GuardarInt("n", 2);
    EXPECT_EQ(alli.CargarInt("n"), 2);
    EXPECT_EQ(centro->CargarInt("n"), 1);
}

}  // namespace
}  // namespace noche
