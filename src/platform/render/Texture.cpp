/*
 * Holds RGBA pixels in memory, edits them, decodes image files into them and encodes such pixels
 * as PNG. A texture made by FromFile carries just a path and a size until an access to its pixels
 * goes through Realise, which runs ReadPending; LoadImageFile decodes straight away. Both go
 * through ReadRgba and CopyRows, so they yield the same byte order. PngSize can supply the size
 * FromFile wants without a decode.
 */
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/core/DurableFile.h"
#include "platform/core/Log.h"

namespace eng {

namespace {
std::atomic<uint64_t> gNextTextureId{1};
}

Texture::Texture(int width, int height, Color32 fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), id_(gNextTextureId++) {
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    Fill(fill);
}

// Allocates no pixels: until ReadPending runs, pixels_ is empty, so code that indexes it has to
// call Realise first.
Texture::Texture(FromFileTag, int width, int height, std::filesystem::path source)
    : width_(std::max(1, width)), height_(std::max(1, height)), pending_(std::move(source)), id_(gNextTextureId++) {}

std::shared_ptr<Texture> Texture::FromFile(const std::filesystem::path& source, int width, int height) {
    auto texture = std::shared_ptr<Texture>(new Texture(FromFileTag{}, width, height, source));
    texture->name = source.stem().string();
    return texture;
}

Color32 Texture::GetPixel(int x, int y) const {
    Realise();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Rows lie end to end, four bytes a pixel: in a texture 4 wide, (1, 2) starts at byte (2 * 4 +
    // 1) * 4 = 36.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, Color32 c) {
    Realise();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
    ++version_;
}

// Colours are stored unmultiplied, so each is weighted by its alpha and the sum divided by the
// resulting alpha. Red 255 at alpha 128 over opaque black gives red 128; over a fully clear pixel
// the source colour comes back unchanged.
void Texture::BlendPixel(int x, int y, Color32 c) {
    Realise();
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || c.a == 0) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    float sa = c.a / 255.0f;
    float da = p[3] / 255.0f;
    float outA = sa + da * (1.0f - sa);
    auto mix = [&](uint8_t s, uint8_t d) {
        float v = outA > 0 ? (s * sa + d * da * (1.0f - sa)) / outA : 0.0f;
        return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = static_cast<uint8_t>(std::clamp(outA * 255.0f + 0.5f, 0.0f, 255.0f));
    ++version_;
}

void Texture::Fill(Color32 c) {
    // Needed although the old pixels are lost: without it the loop would cover an empty buffer,
    // and a later access would load the file over the fill.
    Realise();
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = c.a;
    }
    ++version_;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1, Color32(255, 255, 255, 255));
        t->name = "white";
        return t;
    }();
    return white;
}

namespace {
// The file's pixels as RGBA rows from the top; null with a logged error.
SDL_Surface* ReadRgba(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) {
        Log::ErrorF("Cannot read the image {0}: {1}", path.string(), IMG_GetError());
        return nullptr;
    }
    // On a little-endian machine this packed format lies in memory as R, G, B, A. The result is a
    // new surface, so the loaded one is freed either way and the caller frees the result.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) Log::ErrorF("Cannot convert the image {0}: {1}", path.string(), SDL_GetError());
    return rgba;
}

// Copies row by row because a surface's pitch may exceed w * 4 with padding, while `out` is
// packed. `out` must already hold w * h * 4 bytes.
void CopyRows(SDL_Surface* rgba, std::vector<uint8_t>& out) {
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&out[static_cast<size_t>(y) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
}

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
}  // namespace

std::shared_ptr<Texture> LoadImageFile(const std::filesystem::path& path) {
    SDL_Surface* rgba = ReadRgba(path);
    if (!rgba) return nullptr;
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    texture->name = path.stem().string();
    CopyRows(rgba, texture->MutableData());
    SDL_FreeSurface(rgba);
    return texture;
}

void Texture::ReadPending() const {
    const std::filesystem::path source = std::move(pending_);
    // A moved-from path has no guaranteed value, so it is cleared explicitly; an empty pending_
    // marks the read as done, and a file that fails is not tried again on each access.
    pending_.clear();
    // Sized and zeroed before the decode, so both failures below leave a clear buffer that the
    // accessors can index.
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    SDL_Surface* rgba = ReadRgba(source);
    if (!rgba) return;
    // CopyRows goes by the surface's own size, so a larger image would write past the buffer.
    if (rgba->w == width_ && rgba->h == height_)
        CopyRows(rgba, pixels_);
    else
        Log::ErrorF("The image {0} is {1}x{2}, not the {3}x{4} its header gave", source.string(), rgba->w, rgba->h,
                    width_, height_);
    SDL_FreeSurface(rgba);
}

std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& path) {
    // the signature, then the IHDR chunk, which must come first: length, type, width, height
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 8 bytes of signature, then 4 each for length, type, width and height: the type sits at 12,
    // the width at 16, the height at 20.
    unsigned char head[24];
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (!file) return std::nullopt;
    const size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    if (got != sizeof head || std::memcmp(head, kSignature, sizeof kSignature) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // a PNG's dimensions are at most 2^31 - 1; anything past what a texture could hold is damage
    constexpr uint32_t kLargest = 16384;
    const uint32_t width = BigEndian32(head + 16), height = BigEndian32(head + 20);
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
    return std::pair<int, int>{static_cast<int>(width), static_cast<int>(height)};
}

namespace {
// SDL_RWops that appends to a string: the PNG is encoded in memory, then written atomically.
size_t WriteToString(SDL_RWops* ops, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(ops->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    return count;
}
Sint64 SeekString(SDL_RWops* ops, Sint64 offset, int whence) {
    // only "where am I" is answerable on an append-only stream
    auto* out = static_cast<std::string*>(ops->hidden.unknown.data1);
    return (whence == RW_SEEK_CUR && offset == 0) ? static_cast<Sint64>(out->size()) : -1;
}
// Frees just the stream; the string belongs to SavePng, which reads it after the close.
int CloseString(SDL_RWops* ops) {
    SDL_FreeRW(ops);
    return 0;
}
}  // namespace

bool SavePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::ErrorF("A screenshot of {0}x{1} has no pixels to write", width, height);
        return false;
    }
    // The surface borrows the caller's pixels instead of copying them, and SDL_FreeSurface leaves
    // them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        Log::ErrorF("Cannot make an image of {0}x{1}: {2}", width, height, SDL_GetError());
        return false;
    }
    std::string encoded;
    SDL_RWops* ops = SDL_AllocRW();
    ops->type = SDL_RWOPS_UNKNOWN;
    ops->write = WriteToString;
    ops->seek = SeekString;
    ops->close = CloseString;
    ops->hidden.unknown.data1 = &encoded;
    // The last argument has SDL_image close the stream through CloseString, so `ops` must not be
    // used after this.
    int rc = IMG_SavePNG_RW(surface, ops, 1);
    SDL_FreeSurface(surface);
    if (rc != 0) {
        Log::ErrorF("Cannot encode the PNG {0}: {1}", path.string(), IMG_GetError());
        return false;
    }
    std::string error;
    if (!WriteFileAtomically(path, encoded, &error)) {
        Log::ErrorF("Cannot write {0}: {1}", path.string(), error);
        return false;
    }
    return true;
}

}  // namespace eng
