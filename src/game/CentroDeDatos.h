#pragma once
// Small typed values kept between runs, one file per key in the data directory ("i" holds the
// language, "s" the look sensitivity). Each file is one CentroDeDatos+Datos record in the .NET
// binary object format, so files written by other builds of the game read here too.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class DataDirectory;
class World;
}  // namespace engine

namespace noche {

// The game never stores pictures; the slot is kept so the record has the shape every reader expects.
struct Imagen {};

class CentroDeDatos {
  public:
    // The store of the files in `directorio`, which outlives it.
    explicit CentroDeDatos(const engine::DataDirectory& directorio);
    // The store of the world's data directory; of the one the environment names when the world has none.
    explicit CentroDeDatos(engine::World& world);
    ~CentroDeDatos();
    CentroDeDatos(const CentroDeDatos&) = delete;
    CentroDeDatos& operator=(const CentroDeDatos&) = delete;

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

    // The data directory, read when the store is first used.
    std::string rutaArchivo;
    // The cache: the last value saved or loaded of each kind.
    int32_t datosInt = 0;
    float datosFloat = 0.f;
    std::optional<std::string> datosString;
    std::optional<std::vector<int32_t>> datosArrayInt;
    std::optional<std::vector<Imagen>> datosTexture2D;

    void GuardarInt(std::string_view key, int32_t valor);
    int32_t CargarInt(std::string_view key);
    void GuardarFloat(std::string_view key, float valor);
    float CargarFloat(std::string_view key);
    void GuardarString(std::string_view key, std::optional<std::string> valor);
    // None when the file's record has no text (it was saved as another kind); "" when there is no file.
    std::optional<std::string> CargarString(std::string_view key);
    void GuardarArrayInt(std::string_view key, std::optional<std::vector<int32_t>> valor);
    std::optional<std::vector<int32_t>> CargarArrayInt(std::string_view key);

    // `tipo` is "Int", "Float", "String", "ArrayInt" or "Texture2D"; any other saves a record of
    // defaults and loads nothing. A file that exists but is not a readable record loads as a missing
    // one, and a key that would leave the data directory is refused; both say so on the console.
    void GuardarDatos(std::string_view tipo, std::string_view key);
    void CargarDatos(std::string_view tipo, std::string_view key);

    static std::vector<std::byte> Codificar(const Datos& datos);
    static std::vector<std::byte> Codificar(const Datos& datos, const Bibliotecas& nombres);
    // The record of a stream from any writer: the class is found by its name and members by theirs.
    static std::optional<Datos> Decodificar(std::span<const std::byte> bytes, std::string* error);

  private:
    void LeerRuta();
    void CacheSinArchivo();
    std::filesystem::path ArchivoDe(std::string_view key) const;

    std::unique_ptr<engine::DataDirectory> propio_;  // only for a world without a data directory
    const engine::DataDirectory* directorio_ = nullptr;
    bool rutaLeida_ = false;
};

}  // namespace noche
