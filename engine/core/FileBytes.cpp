#include "engine/core/FileBytes.h"

#include <fstream>

namespace engine {

tl::expected<std::vector<std::uint8_t>, std::string> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return tl::unexpected("cannot open " + path);
    }
    // One read of the whole size: copying byte by byte through a stream iterator cost the game's
    // start-up more than everything else it does together.
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0)) {
        return tl::unexpected("cannot read " + path);
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        return tl::unexpected("cannot read " + path);
    }
    return bytes;
}

}  // namespace engine
