#include "framework/qt/pictures.h"

#include <QBuffer>
#include <QImageReader>
#include <future>
#include <map>
#include <mutex>

namespace tv::qt {

namespace {

struct Decoding {
  std::future<QImage> pending;
  QImage image;
};

// Pages are painted on the GUI thread, on the thread that draws the first page, and in bands
// on several threads at once. A thread decoding ahead touches nothing but its own image.
std::map<const void*, Decoding>& decodings() {
  static std::map<const void*, Decoding> all;
  return all;
}
std::mutex decoding;

// The format read from the file's first bytes, so that Qt opens only the reader it needs
// instead of every image plugin installed (a bitmap loaded the JPEG and GIF plugins too).
const char* formatOf(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return "bmp";
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return "jpeg";
  return nullptr;
}

QImage decode(std::span<const std::uint8_t> bytes) {
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  QBuffer device(&data);
  QImageReader reader(&device, formatOf(bytes));
  // Known by its first bytes, a picture needs no other plugin to guess what it is.
  reader.setAutoDetectImageFormat(reader.format().isEmpty());
  return reader.read();
}

}  // namespace

void decodeAhead(const Picture& picture) {
  const std::lock_guard lock(decoding);
  auto [it, fresh] = decodings().try_emplace(picture.bytes.data());
  if (fresh) it->second.pending = std::async(std::launch::async, decode, picture.bytes);
}

const QImage& decoded(const Picture& picture) {
  // Decoded once: every thread then gets the same image, which nothing changes afterwards.
  const std::lock_guard lock(decoding);
  auto [it, fresh] = decodings().try_emplace(picture.bytes.data());
  Decoding& d = it->second;
  if (fresh) d.image = decode(picture.bytes);
  else if (d.pending.valid()) d.image = d.pending.get();
  return d.image;
}

void finishDecoding() {
  const std::lock_guard lock(decoding);
  for (auto& [bytes, d] : decodings())
    if (d.pending.valid()) d.image = d.pending.get();
}

}  // namespace tv::qt
