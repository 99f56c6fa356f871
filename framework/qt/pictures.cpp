#include "framework/qt/pictures.h"

#include <future>
#include <map>

namespace tv::qt {

namespace {

struct Decoding {
  std::future<QImage> pending;
  QImage image;
};

// Used from the GUI thread only; a thread decoding ahead touches nothing but its own image.
std::map<const void*, Decoding>& decodings() {
  static std::map<const void*, Decoding> all;
  return all;
}

QImage decode(std::span<const std::uint8_t> bytes) {
  QImage image;
  image.loadFromData(bytes.data(), static_cast<int>(bytes.size()));
  return image;
}

}  // namespace

void decodeAhead(const Picture& picture) {
  auto [it, fresh] = decodings().try_emplace(picture.bytes.data());
  if (fresh) it->second.pending = std::async(std::launch::async, decode, picture.bytes);
}

const QImage& decoded(const Picture& picture) {
  auto [it, fresh] = decodings().try_emplace(picture.bytes.data());
  Decoding& d = it->second;
  if (fresh) d.image = decode(picture.bytes);
  else if (d.pending.valid()) d.image = d.pending.get();
  return d.image;
}

void finishDecoding() {
  for (auto& [bytes, d] : decodings())
    if (d.pending.valid()) d.image = d.pending.get();
}

}  // namespace tv::qt
