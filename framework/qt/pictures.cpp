#include "framework/qt/pictures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageIOPlugin>
#include <QImageReader>
#include <QPluginLoader>
#include <cstring>
#include <future>
#include <memory>
#include <map>
#include <mutex>

#include "framework/qt/threads.h"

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

// A JPEG is decoded by Qt's plugin, loaded for the decoding alone and unloaded after it. The
// pictures are decoded once; a plugin Qt loads itself stays, and its JPEG library with it,
// whole in memory (0.5 MiB) for as long as the program runs. False where the plugin is not found.
bool decodeJpeg(QBuffer& device, QImage& image) {
  const QString file = QStringLiteral("/imageformats/libqjpeg.so");
  for (const QString& dir : QCoreApplication::libraryPaths()) {
    QPluginLoader loader(dir + file);
    loader.setLoadHints({});  // a plugin loader keeps its library by default
    auto* plugin = qobject_cast<QImageIOPlugin*>(loader.instance());
    if (!plugin) continue;
    {
      const std::unique_ptr<QImageIOHandler> handler(plugin->create(&device, "jpeg"));
      if (handler && handler->canRead() && !handler->read(&image)) image = QImage();
    }
    loader.unload();
    return true;
  }
  return false;
}

QImage decode(std::span<const std::uint8_t> bytes) {
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  QBuffer device(&data);
  const char* format = formatOf(bytes);
  if (format && std::strcmp(format, "jpeg") == 0) {
    device.open(QIODevice::ReadOnly);
    QImage image;
    if (decodeJpeg(device, image)) return image;
    device.close();
  }
  QImageReader reader(&device, format);
  // Known by its first bytes, a picture needs no other plugin to guess what it is.
  reader.setAutoDetectImageFormat(reader.format().isEmpty());
  return reader.read();
}

}  // namespace

void decodeAhead(const Picture& picture) {
  const std::lock_guard lock(decoding);
  auto [it, fresh] = decodings().try_emplace(picture.bytes.data());
  if (fresh) it->second.pending = startOrDefer([bytes = picture.bytes] { return decode(bytes); });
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
