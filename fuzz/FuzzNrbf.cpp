// The binary-record decoder reads files other programs wrote: any bytes give a graph or an error.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/io/Nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    (void)engine::nrbf::Decode(std::span(reinterpret_cast<const std::byte*>(data), size), &error);
    return 0;
}
