/*
 * Turns the finished web edition into a package that a learning platform can import. The functions
 * do not call one another, so the caller sets the order. The manifest lists what the SiteFiles
 * holds when contentManifest runs, so a SCORM launch page has to be among the files by then, and
 * the manifest itself has to be added before zipArchive packs them. Texts and archive are built
 * wholly in memory and returned.
 */
#include "tools/web_edition/package.h"

#include <QDateTime>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "tools/web_edition/web_page.h"

namespace tools::web {

namespace {

// Used for element text and for double-quoted attribute values, in the manifest as well as in the
// launch page, so its output has to be valid XML and not just HTML.
const auto xml = htmlEscaped;

std::string json(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    // The backslash goes out first and the character itself follows at the end of the loop body,
    // so a"b becomes "a\"b". The bytes of UTF-8 sequences pass through unchanged.
    if (c == '"' || c == '\\') out += '\\';
    if (c == '<') {
      out += "\\u003c";  // never "</script>" inside the page's data
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// The CRC-32 that zip readers check. The table is built once, on the first call, and empty input
// gives 0.
std::uint32_t crc32Of(const QByteArray& bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      // One step per bit: the lowest bit is shifted out, and the polynomial is mixed in if it was
      // 1. For n = 128, seven plain shifts lead to 1 and the eighth step gives 0xEDB88320.
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (char b : bytes) c = table[(c ^ static_cast<std::uint8_t>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Zip fields are little-endian whatever the machine: 0x0800 goes out as 00 08. Bits above the
// sixteenth are dropped.
void put16(QByteArray& out, std::uint32_t v) {
  out.append(static_cast<char>(v & 0xFF));
  out.append(static_cast<char>((v >> 8) & 0xFF));
}
void put32(QByteArray& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// Raw deflate (what a zip holds): zlib's stream as qCompress makes it, without the length
// qCompress puts before it, the stream's two-byte header and its four-byte checksum.
QByteArray deflated(const QByteArray& bytes) {
  const QByteArray z = qCompress(bytes, 9);
  // Six bytes go from the front (4 + 2) and four from the end: a 30-byte result keeps the 20 bytes
  // from index 6. An empty return tells zipArchive to store the file as it is.
  return z.size() > 10 ? z.mid(6, z.size() - 10) : QByteArray();
}

// The archive's time stamp in the zip's DOS form: SOURCE_DATE_EPOCH when set, so that a
// package can be made again byte for byte, otherwise now.
std::pair<std::uint16_t, std::uint16_t> dosTimeStamp() {
  QDateTime when = QDateTime::currentDateTime();
  // An empty variable counts as unset. The epoch is read in UTC so that the stamp does not depend
  // on the time zone of the building machine.
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch)
    when = QDateTime::fromSecsSinceEpoch(std::strtoll(epoch, nullptr, 10), Qt::UTC);
  const QDate d = when.date();
  const QTime t = when.time();
  // DOS years count from 1980 and cannot go below it; an epoch of 0 falls in 1970 and is stored as
  // 1980 with its month and day kept.
  const int year = std::max(1980, d.year());
  // Seconds have five bits and are kept in twos: 13:45:30 becomes 13 << 11 | 45 << 5 | 15 = 28079.
  return {static_cast<std::uint16_t>(t.hour() << 11 | t.minute() << 5 | t.second() / 2),
          static_cast<std::uint16_t>((year - 1980) << 9 | d.month() << 5 | d.day())};
}

}  // namespace

// The match is exact and case-sensitive; any other name gives nullopt, left to the caller to
// report.
std::optional<PackageKind> packageKindNamed(const std::string& name) {
  if (name == "scorm12") return PackageKind::Scorm12;
  if (name == "scorm2004") return PackageKind::Scorm2004;
  if (name == "ims") return PackageKind::Ims;
  return std::nullopt;
}

std::string scormLaunchPage(PackageKind kind, const PackageBook& book) {
  std::string pages;
  for (const BookPage& p : book.pages)
    pages += (pages.empty() ? "[" : ",[") + std::to_string(p.number) + "," + json(p.file) + "]";
  // Gives {"version":"1.2","pages":[[1,"a.html"],[2,"b.html"]]}, or an empty array for a book
  // without pages. It is not HTML-escaped, because a browser does not decode entities inside a
  // script element; json() keeps '<' out instead.
  const std::string data = "{\"version\":" + json(kind == PackageKind::Scorm2004 ? "2004" : "1.2") + ",\"pages\":[" + pages + "]}";
  // The iframe has no src here. The script comes last so that the frame and the data are already
  // parsed when it runs.
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         xml(book.title) +
         "</title>\n<style>html,body{margin:0;height:100%;overflow:hidden;background:#fff}"
         "iframe{display:block;border:0;width:100%;height:100%}</style>\n</head>\n<body>\n"
         "<iframe id=\"book\" title=\"" +
         xml(book.title) + "\"></iframe>\n<script type=\"application/json\" id=\"tv-book\">" + data +
         "</script>\n<script src=\"scorm.js\"></script>\n</body>\n</html>\n";
}

std::string contentManifest(PackageKind kind, const PackageBook& book, const SiteFiles& files) {
  const std::string id = "org.tolvenar." + book.volume;
  std::string head, schema, version, scormType;
  switch (kind) {
    case PackageKind::Scorm12:
      head = "xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\" "
             "xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\" "
             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
             "xsi:schemaLocation=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd "
             "http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd\"";
      schema = "ADL SCORM", version = "1.2", scormType = " adlcp:scormtype=\"sco\"";
      break;
    case PackageKind::Scorm2004:
      head = "xmlns=\"http://www.imsglobal.org/xsd/imscp_v1p1\" "
             "xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_v1p3\" "
             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
             "xsi:schemaLocation=\"http://www.imsglobal.org/xsd/imscp_v1p1 imscp_v1p1.xsd "
             "http://www.adlnet.org/xsd/adlcp_v1p3 adlcp_v1p3.xsd\"";
      // XML names are case-sensitive: this version spells the attribute scormType, while 1.2 has
      // scormtype.
      schema = "ADL SCORM", version = "2004 4th Edition", scormType = " adlcp:scormType=\"sco\"";
      break;
    case PackageKind::Ims:
      head = "xmlns=\"http://www.imsglobal.org/xsd/imscp_v1p1\" "
             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
             "xsi:schemaLocation=\"http://www.imsglobal.org/xsd/imscp_v1p1 imscp_v1p1.xsd\"";
      schema = "IMS Content", version = "1.1.4";
      break;
  }
  // The organization is left open here: the branches below add its items to `out` and collect the
  // resources apart, since these may only follow once the organizations are closed.
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest identifier=\"" + id + "\" version=\"1.0\" " + head +
                    ">\n  <metadata>\n    <schema>" + schema + "</schema>\n    <schemaversion>" + version +
                    "</schemaversion>\n  </metadata>\n  <organizations default=\"book\">\n    <organization identifier=\"book\">\n"
                    "      <title>" + xml(book.title) + "</title>\n";
  const auto fileList = [&](const std::string& indent, auto&& keep) {
    std::string list;
    for (const SiteFiles::File& f : files.files())
      if (keep(f.path)) list += indent + "<file href=\"" + xml(f.path) + "\"/>\n";
    return list;
  };
  std::string resources;
  if (kind == PackageKind::Ims) {
    auto isPage = [&](const std::string& path) {
      for (const BookPage& p : book.pages)
        if (p.file == path) return true;
      return false;
    };
    for (const BookPage& p : book.pages) {
      // The resource name ties the item to its resource, so page numbers must be unique within the
      // book.
      const std::string res = "page-" + std::to_string(p.number);
      out += "      <item identifier=\"item-" + std::to_string(p.number) + "\" identifierref=\"" + res + "\">\n        <title>" +
             xml(p.title) + "</title>\n      </item>\n";
      resources += "    <resource identifier=\"" + res + "\" type=\"webcontent\" href=\"" + xml(p.file) + "\">\n      <file href=\"" +
                   xml(p.file) + "\"/>\n      <dependency identifierref=\"shared\"/>\n    </resource>\n";
    }
    // Whatever is neither a page nor the manifest: with a.html as a page and a.css beside it,
    // page-1 holds a.html and this one a.css.
    resources += "    <resource identifier=\"shared\" type=\"webcontent\">\n" +
                 fileList("      ", [&](const std::string& path) { return !isPage(path) && path != "imsmanifest.xml"; }) + "    </resource>\n";
  } else {
    out += "      <item identifier=\"read\" identifierref=\"sco\">\n        <title>" + xml(book.title) + "</title>\n      </item>\n";
    // The launch file is the entry point, but gets a file line only if `files` already holds it.
    resources = "    <resource identifier=\"sco\" type=\"webcontent\"" + scormType + " href=\"" + kScormLaunchFile + "\">\n" +
                fileList("      ", [](const std::string& path) { return path != "imsmanifest.xml"; }) + "    </resource>\n";
  }
  return out + "    </organization>\n  </organizations>\n  <resources>\n" + resources + "  </resources>\n</manifest>\n";
}

// Local entries go to `out` while their directory entries gather in `directory`, which is appended
// after the last file. Without files only the 22-byte end record remains, a valid empty archive.
QByteArray zipArchive(const SiteFiles& files) {
  const auto [time, date] = dosTimeStamp();
  QByteArray out, directory;
  std::uint16_t count = 0;
  for (const SiteFiles::File& f : files.files()) {
    const QByteArray packed = deflated(f.bytes);
    // Stored when deflating gains nothing, as with empty files; the method field and the packed
    // size below follow this choice.
    const bool deflate = !packed.isEmpty() && packed.size() < f.bytes.size();
    const QByteArray& data = deflate ? packed : f.bytes;
    // The checksum covers the unpacked bytes, even for a deflated file. The offset has to be read
    // before the header is appended, as it marks the entry's start.
    const std::uint32_t crc = crc32Of(f.bytes), offset = static_cast<std::uint32_t>(out.size());
    const QByteArray name = QByteArray::fromStdString(f.path);
    // The fields a local header and its central directory entry share.
    auto common = [&](QByteArray& h) {
      put16(h, 20);                       // version needed: deflate
      put16(h, 0x0800);                   // names in UTF-8
      put16(h, deflate ? 8 : 0);
      put16(h, time);
      put16(h, date);
      put32(h, crc);
      put32(h, static_cast<std::uint32_t>(data.size()));
      put32(h, static_cast<std::uint32_t>(f.bytes.size()));
      put16(h, static_cast<std::uint32_t>(name.size()));
      put16(h, 0);                        // no extra field
    };
    // The local header takes 30 bytes: with a 10-byte name and 100 bytes of data, the next entry
    // starts 140 further on.
    put32(out, 0x04034b50);
    common(out);
    out += name;
    out += data;
    put32(directory, 0x02014b50);
    put16(directory, 3 << 8 | 20);        // made on Unix, so the modes below count
    common(directory);
    put16(directory, 0);                  // no comment
    put16(directory, 0);                  // disk
    put16(directory, 0);                  // internal attributes
    put32(directory, 0100644u << 16);     // a regular file, rw-r--r--
    put32(directory, offset);
    directory += name;
    ++count;
  }
  // Taken before the directory is appended, because the end record must point to the directory's
  // first byte.
  const std::uint32_t at = static_cast<std::uint32_t>(out.size());
  out += directory;
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  // Written twice: the entries on this disk and those in the whole archive, equal in a single-part
  // zip.
  put16(out, count);
  put16(out, count);
  put32(out, static_cast<std::uint32_t>(directory.size()));
  put32(out, at);
  put16(out, 0);
  return out;
}

}  // namespace tools::web
