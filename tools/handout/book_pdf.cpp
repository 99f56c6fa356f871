#include "tools/handout/book_pdf.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <regex>

namespace handout {

namespace {

using Object = QPDFObjectHandle;

// The items of one level, linked as the outline tree wants (first, last, prev, next, parent);
// the count of open descendants makes every level open in the reader's panel.
int addLevel(QPDF& pdf, Object parent, const std::vector<Bookmark>& marks, const std::vector<QPDFPageObjectHelper>& pages) {
  std::vector<Object> items;
  int open = 0;
  for (const Bookmark& b : marks) {
    // A bookmark with no such page is dropped together with everything under it, since its
    // children are only visited below.
    if (b.page < 0 || b.page >= static_cast<int>(pages.size())) continue;
    Object item = pdf.makeIndirectObject(Object::newDictionary());
    item.replaceKey("/Title", Object::newUnicodeString(b.title));
    item.replaceKey("/Parent", parent);
    item.replaceKey("/Dest", Object::newArray({pages[static_cast<std::size_t>(b.page)].getObjectHandle(), Object::newName("/Fit")}));
    // The children link to this item as their parent, so it must already be an indirect object. A
    // bookmark with two children, one of which has a child of its own, gets 3 here and adds 4 to
    // its own level's count.
    const int below = addLevel(pdf, item, b.children, pages);
    if (below > 0) item.replaceKey("/Count", Object::newInteger(below));
    open += 1 + below;
    items.push_back(item);
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) items[i].replaceKey("/Prev", items[i - 1]);
    if (i + 1 < items.size()) items[i].replaceKey("/Next", items[i + 1]);
  }
  if (!items.empty()) {
    parent.replaceKey("/First", items.front());
    parent.replaceKey("/Last", items.back());
  }
  return open;
}

// Page labels where the book's numbers do not simply go on from the page before, so a reader
// that shows labels names each page as its running header does.
Object pageLabels(const std::vector<int>& numbers) {
  std::vector<Object> nums;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // A range runs until the next one starts: 1, 2, 5, 6 gives two, index 0 starting at 1 and
    // index 2 starting at 5.
    if (i > 0 && numbers[i] == numbers[i - 1] + 1) continue;
    Object range = Object::newDictionary();
    range.replaceKey("/S", Object::newName("/D"));
    range.replaceKey("/St", Object::newInteger(numbers[i]));
    nums.push_back(Object::newInteger(static_cast<long long>(i)));
    nums.push_back(range);
  }
  Object labels = Object::newDictionary();
  labels.replaceKey("/Nums", Object::newArray(nums));
  return labels;
}

std::u16string utf16FromHex(const std::string& hex) {
  std::u16string s;
  for (std::size_t i = 0; i + 4 <= hex.size(); i += 4) s.push_back(static_cast<char16_t>(std::stoul(hex.substr(i, 4), nullptr, 16)));
  return s;
}

std::string hexFromUtf16(const std::u16string& s) {
  std::string hex;
  char digits[5];
  for (char16_t c : s) {
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(c));
    hex += digits;
  }
  return hex;
}

// The glyph-to-text pairs of a ToUnicode CMap as Qt's PDF writer writes them: ranges with an
// array of targets, ranges of consecutive targets, and single glyphs.
std::map<unsigned, std::u16string> readToUnicode(const std::string& cmap) {
  std::map<unsigned, std::u16string> glyphs;
  static const std::regex block(R"((begin(bfrange|bfchar))([\s\S]*?)end\2)");
  static const std::regex hex(R"(<([0-9A-Fa-f]*)>)");
  static const std::regex rangeEntry(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*(\[[^\]]*\]|<[0-9A-Fa-f]*>))");
  static const std::regex charEntry(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>)");
  for (std::sregex_iterator b(cmap.begin(), cmap.end(), block), end; b != end; ++b) {
    const std::string body = (*b)[3];
    const bool range = (*b)[2] == "bfrange";
    for (std::sregex_iterator e(body.begin(), body.end(), range ? rangeEntry : charEntry); e != end; ++e) {
      const unsigned first = std::stoul((*e)[1], nullptr, 16);
      if (!range) {
        glyphs[first] = utf16FromHex((*e)[2]);
        continue;
      }
      const unsigned last = std::stoul((*e)[2], nullptr, 16);
      const std::string targets = (*e)[3];
      if (targets.empty()) continue;
      if (targets.front() == '[') {
        unsigned g = first;
        for (std::sregex_iterator t(targets.begin(), targets.end(), hex); t != end && g <= last; ++t, ++g)
          glyphs[g] = utf16FromHex((*t)[1]);
      } else {
        std::u16string target = utf16FromHex(targets.substr(1, targets.size() - 2));
        for (unsigned g = first; g <= last && !target.empty(); ++g, ++target.back()) glyphs[g] = target;
      }
    }
  }
  return glyphs;
}

std::string writeToUnicode(const std::map<unsigned, std::u16string>& glyphs) {
  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  char code[8];
  auto g = glyphs.begin();
  while (g != glyphs.end()) {
    std::string entries;
    int n = 0;
    for (; g != glyphs.end() && n < 100; ++g) {
      if (g->second.empty()) continue;
      std::snprintf(code, sizeof code, "%04X", g->first);
      entries += std::string("<") + code + "> <" + hexFromUtf16(g->second) + ">\n";
      ++n;
    }
    if (n > 0) cmap += std::to_string(n) + " beginbfchar\n" + entries + "endbfchar\n";
  }
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return cmap;
}

// Qt's PDF writer sets a right-to-left run glyph by glyph in logical order, each glyph moving
// left of the one before, in one text object of this form:
//   BT
//   /F8 13 Tf 1 0 0 -1 0 0 Tm
//   359.906250 -107.765625 Td <0001> Tj
//   -3.37500000 0 Td <0002> Tj ...
//   ET
// Text extraction takes a glyph that moves back for the start of a new word, so an Arabic
// line fell apart into letters. Set left to right (the visual order), as text extractors
// expect a line, the glyphs read as words again; the glyphs land where they were. A mark of
// punctuation between words (a comma, a colon, a full stop) is a text object of its own, the
// run's pieces in the order they are read, so that it stays after the word it follows;
// `punctuation` tells it by its font (the Tf line) and glyph.
using IsPunctuation = std::function<bool(const std::string& font, const std::string& glyph)>;

std::string visualOrder(const std::string& content, const IsPunctuation& punctuation) {
  static const std::regex textObject(R"(BT\n([^\n]*Tf[^\n]*)\n((?:[-0-9.]+ [-0-9.]+ Td <[0-9A-Fa-f]+> Tj\n)+)ET)");
  static const std::regex glyph(R"(([-0-9.]+) ([-0-9.]+) Td <([0-9A-Fa-f]+)> Tj\n)");
  std::string out;
  auto last = content.cbegin();
  for (std::sregex_iterator t(content.begin(), content.end(), textObject), end; t != end; ++t) {
    out.append(last, (*t)[0].first);
    last = (*t)[0].second;
    struct Glyph {
      double x, y;
      std::string code;
    };
    std::vector<Glyph> glyphs;
    double x = 0, y = 0;
    const std::string moves = (*t)[2];
    for (std::sregex_iterator g(moves.begin(), moves.end(), glyph); g != end; ++g) {
      x += std::stod((*g)[1]);
      y += std::stod((*g)[2]);
      glyphs.push_back({x, y, (*g)[3]});
    }
    if (glyphs.size() < 2 || glyphs.back().x >= glyphs.front().x) {
      out.append((*t)[0].first, (*t)[0].second);
      continue;
    }
    const std::string font = (*t)[1];
    // The pieces in logical order, each a punctuation mark alone or a run between them.
    std::vector<std::vector<Glyph>> pieces(1);
    for (const Glyph& g : glyphs) {
      const bool mark = punctuation && punctuation(font, g.code);
      if (mark && !pieces.back().empty()) pieces.emplace_back();
      pieces.back().push_back(g);
      if (mark) pieces.emplace_back();
    }
    char move[64];
    for (const std::vector<Glyph>& piece : pieces) {
      if (piece.empty()) continue;
      out += "BT\n" + font + "\n";
      double px = 0, py = 0;
      for (auto g = piece.rbegin(); g != piece.rend(); ++g) {
        std::snprintf(move, sizeof move, "%.6f %.6f Td ", g->x - px, g->y - py);
        out += move + ("<" + g->code + ">") + " Tj\n";
        px = g->x;
        py = g->y;
      }
      out += "ET\n";
    }
    out.pop_back();  // the line end after the last ET is the content's own
  }
  out.append(last, content.cend());
  return out;
}

// The glyphs' texts of each font of a page, by the font's resource name ("/F8").
using GlyphTexts = std::map<std::string, std::map<unsigned, std::u16string>>;

GlyphTexts glyphTextsOf(QPDFPageObjectHelper& page) {
  GlyphTexts texts;
  Object resources = page.getAttribute("/Resources", false);
  if (!resources.isDictionary() || !resources.hasKey("/Font") || !resources.getKey("/Font").isDictionary()) return texts;
  Object fonts = resources.getKey("/Font");
  for (const std::string& name : fonts.getKeys()) {
    Object font = fonts.getKey(name);
    if (!font.isDictionary() || !font.hasKey("/ToUnicode") || !font.getKey("/ToUnicode").isStream()) continue;
    const std::shared_ptr<Buffer> data = font.getKey("/ToUnicode").getStreamData();
    texts[name] = readToUnicode(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()));
  }
  return texts;
}

// The text of glyph `code` (hex) of the font a Tf line sets, or null.
const std::u16string* glyphText(const GlyphTexts& texts, const std::string& tf, const std::string& code) {
  const auto font = texts.find(tf.substr(0, tf.find(' ')));
  if (font == texts.end()) return nullptr;
  const auto text = font->second.find(static_cast<unsigned>(std::stoul(code, nullptr, 16)));
  return text == font->second.end() ? nullptr : &text->second;
}

void setRightToLeftRunsInVisualOrder(QPDF& pdf, const std::vector<QPDFPageObjectHelper>& pages) {
  for (QPDFPageObjectHelper page : pages) {
    const GlyphTexts texts = glyphTextsOf(page);
    const IsPunctuation punctuation = [&texts](const std::string& tf, const std::string& code) {
      const std::u16string* text = glyphText(texts, tf, code);
      static const std::u16string marks = u"\u060C\u061B\u061F:.,;!?";
      return text && text->size() == 1 && marks.find(text->front()) != std::u16string::npos;
    };
    Pl_Buffer buffer("page");
    page.pipeContents(&buffer);
    const std::shared_ptr<Buffer> data = buffer.getBufferSharedPointer();
    const std::string content(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    page.getObjectHandle().replaceKey("/Contents", Object::newStream(&pdf, visualOrder(content, punctuation)));
  }
}

// --- Tagging -------------------------------------------------------------------------------
//
// Qt's writer draws a page with a fixed set of operators, one to a line: q / Q (also "q q" and
// "Q q"), "a b c d e f cm", paths ("x y m", "x y l", "x y w h re", ... ending in a painting
// operator), "/Name Do", and text objects BT ... ET. Its first cm maps its device pixels to
// the page; after it everything is drawn in those pixels, the units the regions are given in.
// Each text object and each path is wrapped in marked content: the structure element whose
// region holds where it starts, or an artefact.

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  // This matrix applied before `then` (PDF's "m cm" makes the CTM m x CTM).
  Matrix before(const Matrix& then) const {
    return {a * then.a + b * then.c, a * then.b + b * then.d, c * then.a + d * then.c,
            c * then.b + d * then.d, e * then.a + f * then.c + then.e, e * then.b + f * then.d + then.f};
  }
  void map(double x, double y, double& ox, double& oy) const {
    ox = a * x + c * y + e;
    oy = b * x + d * y + f;
  }
};

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t j = line.find(' ', i);
    if (i < line.size()) words.push_back(line.substr(i, j == std::string::npos ? std::string::npos : j - i));
    i = j == std::string::npos ? line.size() : j;
  }
  return words;
}

// The `n` operands before a line's operator (a line may set the font before the matrix).
bool readOperands(const std::vector<std::string>& w, std::size_t n, double* out) {
  if (w.size() < n + 1) return false;
  try {
    for (std::size_t i = 0; i < n; ++i) out[i] = std::stod(w[w.size() - 1 - n + i]);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool isPainting(const std::string& op) {
  static const std::set<std::string> ops{"S", "s", "f", "F", "f*", "B", "B*", "b", "b*", "n"};
  return ops.count(op) != 0;
}

// What one MCID of a page stands for: its structure element and where its content starts.
struct Marked {
  int node;
  double x, y;
};

struct TaggedPage {
  std::string content;
  std::vector<Marked> marked;  // by MCID
};

std::string pdfText(const std::string& s) {
  std::string out = "(";
  for (char c : s) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out + ")";
}

// A text object whose glyphs are Arabic letters, inside an element of another language (an
// Arabic term in an English line), is marked Arabic on its own.
TaggedPage tagContent(const std::string& content, const PageStructure& structure, const GlyphTexts& glyphs) {
  TaggedPage page;
  std::vector<Matrix> stack;
  Matrix ctm;
  bool pageMatrix = true;  // the first cm is the writer's own, to the page
  auto regionAt = [&structure](double x, double y, bool figuresOnly) {
    const Region* best = nullptr;
    for (const Region& r : structure.regions) {
      if (!r.contains(x, y)) continue;
      if (figuresOnly && (r.node < 0 || structure.nodes[static_cast<std::size_t>(r.node)].role != "Figure")) continue;
      if (!best || r.area() < best->area()) best = &r;
    }
    return best ? best->node : -1;
  };
  auto open = [&](int node, double x, double y, bool arabic = false) -> std::string {
    if (node < 0) return "/Artifact BMC\n";
    const StructNode& n = structure.nodes[static_cast<std::size_t>(node)];
    const int mcid = static_cast<int>(page.marked.size());
    page.marked.push_back({node, x, y});
    std::string props = "<</MCID " + std::to_string(mcid);
    const std::string language = arabic ? "ar" : n.language;
    if (!language.empty()) props += " /Lang " + pdfText(language);
    return "/" + n.role + " " + props + ">> BDC\n";
  };

  std::string& out = page.content;
  std::vector<std::string> text;  // a text object, until its end
  Matrix tm;
  bool haveOrigin = false, arabic = false;
  std::string tf;
  double ox = 0, oy = 0;
  bool inPath = false;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    const std::string line = content.substr(start, end - start);
    start = end + 1;
    const std::vector<std::string> w = splitWords(line);
    const std::string op = w.empty() ? "" : w.back();
    if (!text.empty()) {
      text.push_back(line);
      double v[6];
      if (op == "Tm" && readOperands(w, 6, v)) tm = {v[0], v[1], v[2], v[3], v[4], v[5]};
      if (line.find(" Tf") != std::string::npos) tf = line;
      if (op == "Tj" && w.size() >= 2 && w[w.size() - 2].size() > 2 && !arabic) {
        const std::string& code = w[w.size() - 2];
        const std::u16string* t = glyphText(glyphs, tf, code.substr(1, code.size() - 2));
        arabic = t && std::any_of(t->begin(), t->end(), [](char16_t c) { return c >= 0x0600 && c <= 0x06FF; });
      }
      // "x y Td <glyph> Tj": the first glyph's place is where the text starts.
      if (op == "Tj" && !haveOrigin && w.size() == 5 && w[2] == "Td" && readOperands({w[0], w[1], w[2]}, 2, v)) {
        double ux = 0, uy = 0;
        tm.map(v[0], v[1], ux, uy);
        ctm.map(ux, uy, ox, oy);
        haveOrigin = true;
      }
      if (op == "ET") {
        out += open(haveOrigin ? regionAt(ox, oy, false) : -1, ox, oy, arabic);
        for (const std::string& l : text) out += l + "\n";
        out += "EMC\n";
        text.clear();
      }
      continue;
    }
    if (line == "BT") {
      text = {line};
      tm = Matrix{};
      haveOrigin = false;
      arabic = false;
      continue;
    }
    if (!inPath && (op == "q" || op == "Q")) {
      for (const std::string& t : w) {
        if (t == "q") stack.push_back(ctm);
        else if (t == "Q" && !stack.empty()) {
          ctm = stack.back();
          stack.pop_back();
        }
      }
      out += line + "\n";
      continue;
    }
    double v[6];
    if (op == "cm" && readOperands(w, 6, v)) {
      if (pageMatrix) pageMatrix = false;
      else ctm = Matrix{v[0], v[1], v[2], v[3], v[4], v[5]}.before(ctm);
      out += line + "\n";
      continue;
    }
    if (!inPath && ((op == "m" && readOperands(w, 2, v)) || (op == "re" && readOperands(w, 4, v)))) {
      double x = 0, y = 0;
      ctm.map(v[0], v[1], x, y);
      out += open(regionAt(x, y, true), x, y);
      inPath = true;
    }
    if (!inPath && op == "Do") {
      out += "/Artifact BMC\n" + line + "\nEMC\n";
      continue;
    }
    out += line + (start <= content.size() ? "\n" : "");
    if (inPath && isPainting(op)) {
      out += "EMC\n";
      inPath = false;
    }
  }
  return page;
}

std::string xmlEscaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

// The document's metadata in XMP, as PDF/UA asks: its title, author and languages.
std::string xmp(const BookInfo& info, const std::set<std::string>& languages) {
  std::string langs;
  for (const std::string& l : languages) langs += "<rdf:li>" + xmlEscaped(l) + "</rdf:li>";
  return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
         "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
         "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
         "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
         "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" + xmlEscaped(info.title) + "</rdf:li></rdf:Alt></dc:title>\n"
         "<dc:creator><rdf:Seq><rdf:li>" + xmlEscaped(info.author) + "</rdf:li></rdf:Seq></dc:creator>\n"
         "<dc:language><rdf:Bag>" + langs + "</rdf:Bag></dc:language>\n"
         "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>\n";
}

// The structure tree of the whole book, its marked content on each page, the parent tree
// that leads from a page's MCIDs back to their elements, and the catalogue's marks.
void tagBook(QPDF& pdf, const std::vector<QPDFPageObjectHelper>& pages, const BookInfo& info) {
  Object root = pdf.getRoot();
  Object treeRoot = pdf.makeIndirectObject(Object::newDictionary());
  treeRoot.replaceKey("/Type", Object::newName("/StructTreeRoot"));
  Object document = pdf.makeIndirectObject(Object::newDictionary());
  document.replaceKey("/Type", Object::newName("/StructElem"));
  document.replaceKey("/S", Object::newName("/Document"));
  document.replaceKey("/P", treeRoot);
  std::vector<Object> documentKids;
  std::vector<Object> parentNums;
  std::set<std::string> languages{info.language};

  for (std::size_t p = 0; p < pages.size() && p < info.structure.size(); ++p) {
    const PageStructure& structure = info.structure[p];
    QPDFPageObjectHelper page = pages[p];
    Pl_Buffer buffer("page");
    page.pipeContents(&buffer);
    const std::shared_ptr<Buffer> data = buffer.getBufferSharedPointer();
    const TaggedPage tagged = tagContent(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()),
                                         structure, glyphTextsOf(page));
    Object pageObject = page.getObjectHandle();
    pageObject.replaceKey("/Contents", Object::newStream(&pdf, tagged.content));
    pageObject.replaceKey("/StructParents", Object::newInteger(static_cast<long long>(p)));
    pageObject.replaceKey("/Tabs", Object::newName("/S"));

    // Each element's MCIDs in reading order: lines top to bottom, a line from its start.
    std::vector<std::vector<int>> mcids(structure.nodes.size());
    for (std::size_t m = 0; m < tagged.marked.size(); ++m) mcids[static_cast<std::size_t>(tagged.marked[m].node)].push_back(static_cast<int>(m));
    for (std::size_t n = 0; n < mcids.size(); ++n) {
      const bool rtl = structure.nodes[n].rightToLeft;
      std::stable_sort(mcids[n].begin(), mcids[n].end(), [&](int a, int b) {
        const Marked& ma = tagged.marked[static_cast<std::size_t>(a)];
        const Marked& mb = tagged.marked[static_cast<std::size_t>(b)];
        if (std::fabs(ma.y - mb.y) > 4) return ma.y < mb.y;
        return rtl ? ma.x > mb.x : ma.x < mb.x;
      });
    }
    // An element that holds nothing drawn, itself or below it, is left out.
    std::vector<bool> holds(structure.nodes.size(), false);
    for (std::size_t n = structure.nodes.size(); n-- > 0;) {
      if (!mcids[n].empty()) holds[n] = true;
      const int parent = structure.nodes[n].parent;
      if (holds[n] && parent >= 0) holds[static_cast<std::size_t>(parent)] = true;
    }
    std::vector<Object> elems(structure.nodes.size());
    std::vector<std::vector<Object>> kids(structure.nodes.size());
    for (std::size_t n = 0; n < structure.nodes.size(); ++n) {
      if (!holds[n]) continue;
      const StructNode& node = structure.nodes[n];
      Object e = pdf.makeIndirectObject(Object::newDictionary());
      e.replaceKey("/Type", Object::newName("/StructElem"));
      e.replaceKey("/S", Object::newName("/" + node.role));
      e.replaceKey("/Pg", pageObject);
      if (!node.language.empty()) {
        e.replaceKey("/Lang", Object::newUnicodeString(node.language));
        languages.insert(node.language);
      }
      if (!node.alt.empty()) e.replaceKey("/Alt", Object::newUnicodeString(node.alt));
      // Right-to-left text is drawn glyph by glyph from the left; the element says it in the
      // order it is read.
      if (node.rightToLeft && !node.text.empty()) e.replaceKey("/ActualText", Object::newUnicodeString(node.text));
      elems[n] = e;
      for (int m : mcids[n]) kids[n].push_back(Object::newInteger(m));
      if (node.parent >= 0 && holds[static_cast<std::size_t>(node.parent)]) {
        e.replaceKey("/P", elems[static_cast<std::size_t>(node.parent)]);
        kids[static_cast<std::size_t>(node.parent)].push_back(e);
      } else {
        e.replaceKey("/P", document);
        documentKids.push_back(e);
      }
    }
    for (std::size_t n = 0; n < structure.nodes.size(); ++n)
      if (holds[n]) elems[n].replaceKey("/K", Object::newArray(kids[n]));
    std::vector<Object> parents;
    for (const Marked& m : tagged.marked) parents.push_back(elems[static_cast<std::size_t>(m.node)]);
    parentNums.push_back(Object::newInteger(static_cast<long long>(p)));
    parentNums.push_back(pdf.makeIndirectObject(Object::newArray(parents)));
  }

  document.replaceKey("/K", Object::newArray(documentKids));
  treeRoot.replaceKey("/K", Object::newArray({document}));
  Object parentTree = Object::newDictionary();
  parentTree.replaceKey("/Nums", Object::newArray(parentNums));
  treeRoot.replaceKey("/ParentTree", pdf.makeIndirectObject(parentTree));
  treeRoot.replaceKey("/ParentTreeNextKey", Object::newInteger(static_cast<long long>(pages.size())));
  root.replaceKey("/StructTreeRoot", treeRoot);
  Object mark = Object::newDictionary();
  mark.replaceKey("/Marked", Object::newBool(true));
  root.replaceKey("/MarkInfo", mark);
  Object metadata = Object::newStream(&pdf, xmp(info, languages));
  metadata.getDict().replaceKey("/Type", Object::newName("/Metadata"));
  metadata.getDict().replaceKey("/Subtype", Object::newName("/XML"));
  root.replaceKey("/Metadata", metadata);
}

// Every font's ToUnicode map, each glyph's text passed through `glyphText`.
void foldGlyphTexts(QPDF& pdf, const std::function<std::u16string(const std::u16string&)>& glyphText) {
  for (Object font : pdf.getAllObjects()) {
    if (!font.isDictionary() || !font.hasKey("/ToUnicode")) continue;
    Object map = font.getKey("/ToUnicode");
    if (!map.isStream()) continue;
    const std::shared_ptr<Buffer> data = map.getStreamData();
    std::map<unsigned, std::u16string> glyphs =
        readToUnicode(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()));
    for (auto& [glyph, text] : glyphs) text = glyphText(text);
    map.replaceStreamData(writeToUnicode(glyphs), Object::newNull(), Object::newNull());
  }
}

// A subset's tag (the six capitals before "+" in its name) from the bytes of the font file it
// names: Qt's writer picks the letters by the order the fonts were met in one run.
void tagSubsetsByContent(QPDF& pdf) {
  static const std::regex tagged("/([A-Z]{6})\\+(.*)");
  std::map<std::string, std::string> renamed;  // old name to new, for the fonts that quote it
  for (Object descriptor : pdf.getAllObjects()) {
    if (!descriptor.isDictionary() || !descriptor.hasKey("/FontName") || !descriptor.getKey("/FontName").isName()) continue;
    const std::string name = descriptor.getKey("/FontName").getName();
    std::smatch m;
    if (!std::regex_match(name, m, tagged)) continue;
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mix = [&h](const unsigned char* bytes, std::size_t n) {
      for (std::size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    };
    const std::string base = m[2];
    mix(reinterpret_cast<const unsigned char*>(base.data()), base.size());
    for (const char* key : {"/FontFile", "/FontFile2", "/FontFile3"}) {
      if (!descriptor.hasKey(key) || !descriptor.getKey(key).isStream()) continue;
      const std::shared_ptr<Buffer> data = descriptor.getKey(key).getStreamData();
      mix(data->getBuffer(), data->getSize());
    }
    std::string tag;
    for (int i = 0; i < 6; ++i, h /= 26) tag += static_cast<char>('A' + h % 26);
    const std::string fresh = "/" + tag + "+" + base;
    descriptor.replaceKey("/FontName", Object::newName(fresh));
    renamed[name] = fresh;
  }
  for (Object font : pdf.getAllObjects()) {
    if (!font.isDictionary() || !font.hasKey("/BaseFont") || !font.getKey("/BaseFont").isName()) continue;
    const auto r = renamed.find(font.getKey("/BaseFont").getName());
    if (r != renamed.end()) font.replaceKey("/BaseFont", Object::newName(r->second));
  }
}

// A date as PDF writes it, in universal time: D:YYYYMMDDHHmmSSZ.
std::string pdfDate(std::time_t when) {
  std::tm t{};
  gmtime_r(&when, &t);
  char text[32];
  std::strftime(text, sizeof text, "D:%Y%m%d%H%M%SZ", &t);
  return text;
}

}  // namespace

std::string finishBook(const std::string& bytes, const BookInfo& info) {
  try {
    QPDF pdf;
    pdf.processMemoryFile("handout", bytes.data(), bytes.size());
    Object root = pdf.getRoot();
    if (info.glyphText) foldGlyphTexts(pdf, info.glyphText);
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    setRightToLeftRunsInVisualOrder(pdf, pages);
    if (!info.structure.empty()) tagBook(pdf, pages, info);

    root.replaceKey("/Lang", Object::newUnicodeString(info.language));
    Object viewer = Object::newDictionary();
    viewer.replaceKey("/DisplayDocTitle", Object::newBool(true));
    root.replaceKey("/ViewerPreferences", viewer);
    if (!info.pageNumbers.empty()) root.replaceKey("/PageLabels", pageLabels(info.pageNumbers));

    Object outlines = pdf.makeIndirectObject(Object::newDictionary());
    outlines.replaceKey("/Type", Object::newName("/Outlines"));
    const int open = addLevel(pdf, outlines, info.outline, pages);
    if (open > 0) {
      outlines.replaceKey("/Count", Object::newInteger(open));
      root.replaceKey("/Outlines", outlines);
      root.replaceKey("/PageMode", Object::newName("/UseOutlines"));
    }

    tagSubsetsByContent(pdf);
    Object trailer = pdf.getTrailer();
    if (trailer.hasKey("/Info")) {
      Object documentInfo = trailer.getKey("/Info");
      if (!info.author.empty()) documentInfo.replaceKey("/Author", Object::newUnicodeString(info.author));
      if (info.date) {
        documentInfo.replaceKey("/CreationDate", Object::newString(pdfDate(*info.date)));
        documentInfo.replaceKey("/ModDate", Object::newString(pdfDate(*info.date)));
      }
    }

    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setDeterministicID(true);
    writer.write();
    const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
    return {reinterpret_cast<const char*>(out->getBuffer()), out->getSize()};
  } catch (const std::exception& e) {
    throw PdfError(e.what());
  }
}

}  // namespace handout
