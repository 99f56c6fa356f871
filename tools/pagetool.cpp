// The page tool: starts a volume headless, plays a script of actions, dumps state and
// renders pages to PNG. Used by the tests and by anyone reviewing pages.
//
//   pagetool [--high-contrast] lorvane|vandrel [script-file]
//
// The script comes from standard input without a file. With --high-contrast the pages are
// drawn in the high-contrast look, and the dump reports the colours as drawn.
//
// One action per line; blank lines and lines starting with '#' are skipped:
//   show N                   show page N (as a navigation would: the page in front is unloaded);
//                            nothing happens when page N is in front already
//   move X Y | move NAME     move the pointer to twips X, Y, or to the centre of an element
//   click ... | dblclick ... move there, then press and release (twice for dblclick)
//   type NAME TEXT           type TEXT into a text field or drop-down list (replacing its text);
//                            TEXT runs from after the blank that follows NAME to the line end
//   dump                     one JSON object on standard output: page, alive pages, elements, messages
//   read                     the reading model of the page in front as one JSON object: what a screen
//                            reader gets, in its order
//   render FILE.png          the page in front as the window shows it
// NAME is an element name, or name(index) for a member of an element array.
#include <QApplication>
#include <QCommandLineParser>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/book.h"
#include "framework/high_contrast.h"
#include "framework/json_text.h"
#include "framework/page.h"
#include "framework/qt/page_window.h"
#include "framework/qt/presentation.h"
#include "framework/qt/qt_toolkit.h"
#include "framework/reading_model.h"
#include "framework/units.h"
#include "tools/quiet_offscreen.h"
#include "tools/volumes.h"

namespace {

struct Message {
  std::string prompt, title;
};

// As drawn: in the high-contrast look, through its map in the tone the painter gives it.
std::string hexColour(tv::Colour c, tv::Tone tone) {
  const tv::Rgb rgb = tv::qt::shownRgb(c, tone);
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", rgb.r, rgb.g, rgb.b);
  return buf;
}

std::string number(float v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

class Player {
 public:
  Player(tv::Book& book, tv::qt::QtToolkit& toolkit) : book_(book) {
    toolkit.setMessageBoxHandler([this](const std::string& p, const std::string& t) { messages_.push_back({p, t}); });
  }

  // Returns false on a line it cannot carry out, after saying why on standard error.
  bool play(std::string line, int lineNo) {
    // The line end goes, and nothing else: a typed text keeps its trailing blanks.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto b = line.find_first_not_of(" \t");
    if (b == std::string::npos || line[b] == '#') return true;
    const auto e = line.find_first_of(" \t", b);
    const std::string verb = line.substr(b, e == std::string::npos ? std::string::npos : e - b);
    const std::string raw = e == std::string::npos ? "" : line.substr(e + 1);
    const std::string rest = trim(raw);
    if (verb == "dump") return dump();
    if (verb == "read") return read(lineNo);
    if (book_.ended()) return fail(lineNo, "the program has ended");
    if (verb == "show") return show(rest, lineNo);
    if (verb == "move" || verb == "click" || verb == "dblclick") return pointer(verb, rest, lineNo);
    if (verb == "type") return type(raw, lineNo);
    if (verb == "render") return render(rest, lineNo);
    return fail(lineNo, "unknown action " + verb);
  }

 private:
  static std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
  }

  static bool fail(int lineNo, const std::string& why) {
    std::cerr << "pagetool: line " << lineNo << ": " << why << "\n";
    return false;
  }

  // A whole number written in decimal digits, optionally signed, and nothing else.
  static std::optional<long> wholeNumber(const std::string& s) {
    std::size_t i = s.size() > 0 && (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size() || s.size() - i > 9) return std::nullopt;
    for (std::size_t k = i; k < s.size(); ++k)
      if (s[k] < '0' || s[k] > '9') return std::nullopt;
    return std::stol(s);
  }

  bool show(const std::string& arg, int lineNo) {
    const std::optional<long> n = wholeNumber(arg);
    if (!n) return fail(lineNo, "show needs a whole page number, not \"" + arg + "\"");
    if (*n < 1 || *n > book_.volume().pageCount()) return fail(lineNo, "no page " + arg);
    const int page = static_cast<int>(*n);
    // The page in front stays as it is, typed texts and highlights included.
    if (tv::Page* front = book_.front(); front && front->number() == page) return true;
    book_.jumpTo(page);
    flush();
    return true;
  }

  // Without an event loop deferred deletions never run on their own: a page left would keep
  // its window and controls to the end of the script.
  void flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Resolves "X Y" or "NAME" / "NAME(I)" to page coordinates in twips.
  bool target(const std::string& arg, tv::Page& page, float& x, float& y, int lineNo) {
    std::istringstream in(arg);
    float a = 0, b = 0;
    if ((in >> a >> b) && in.eof()) {
      x = a;
      y = b;
      return true;
    }
    std::string name = arg;
    std::optional<int> index;
    const auto paren = arg.find('(');
    if (paren != std::string::npos && arg.back() == ')') {
      name = arg.substr(0, paren);
      const std::optional<long> i = wholeNumber(arg.substr(paren + 1, arg.size() - paren - 2));
      if (!i || *i < 0 || *i > 32767) return fail(lineNo, "the index in " + arg + " is not a whole number from 0 to 32767");
      index = static_cast<int>(*i);
    }
    auto slot = page.find(name, index);
    if (!slot) return fail(lineNo, "no element " + arg + " on page " + std::to_string(page.number()));
    const tv::ElementData& e = page.element(*slot);
    if (e.kind == tv::Kind::Line) {
      x = (e.x1 + e.x2) / 2;
      y = (e.y1 + e.y2) / 2;
    } else {
      const tv::RectF r = page.absoluteBox(*slot);
      x = r.left + r.width / 2;
      y = r.top + r.height / 2;
    }
    return true;
  }

  bool pointer(const std::string& verb, const std::string& arg, int lineNo) {
    tv::Page* page = book_.front();
    if (!page) return fail(lineNo, "no page is alive");
    float x = 0, y = 0;
    if (!target(arg, *page, x, y, lineNo)) return false;
    const int n = page->number();
    book_.pointerMove(n, x, y);
    if (verb != "move") {
      book_.pointerPress(n, x, y);
      book_.pointerRelease(n, x, y);
    }
    if (verb == "dblclick" && book_.alive(n)) {
      book_.pointerPress(n, x, y, true);
      book_.pointerRelease(n, x, y);
    }
    flush();
    return true;
  }

  // "type NAME TEXT": TEXT is everything after the one blank that follows NAME, as written.
  bool type(const std::string& arg, int lineNo) {
    tv::Page* page = book_.front();
    if (!page) return fail(lineNo, "no page is alive");
    const auto b = arg.find_first_not_of(" \t");
    if (b == std::string::npos) return fail(lineNo, "type needs an element name");
    const auto space = arg.find_first_of(" \t", b);
    const std::string name = arg.substr(b, space == std::string::npos ? std::string::npos : space - b);
    const std::string text = space == std::string::npos ? "" : arg.substr(space + 1);
    float x = 0, y = 0;
    if (!target(name, *page, x, y, lineNo)) return false;
    const int slot = page->hitTest(x, y);
    tv::qt::PageWindow* w = tv::qt::QtToolkit::windowOf(*page);
    if (slot < 0 || !w || !w->control(slot)) return fail(lineNo, name + " is not a field or list");
    w->typeInto(slot, QString::fromStdString(text));
    flush();
    return true;
  }

  bool render(const std::string& file, int lineNo) {
    tv::Page* page = book_.front();
    if (!page) return fail(lineNo, "no page is alive");
    flush();
    // The page canvas, 12,000 x 9,000 twips, as the window shows it: in the device pixels of
    // the screen's ratio, fitted to the screen.
    const QImage img = tv::qt::renderPage(*page);
    if (img.isNull() || !img.save(QString::fromStdString(file), "PNG")) return fail(lineNo, "cannot write " + file);
    return true;
  }

  bool read(int lineNo) {
    tv::Page* page = book_.front();
    if (!page) return fail(lineNo, "no page is alive");
    std::cout << tv::readingModelJson(*tv::readingModelOf(*page), *page) << std::endl;
    return true;
  }

  bool dump() {
    std::ostringstream o;
    tv::Page* page = book_.front();
    o << "{\"page\":" << (page ? std::to_string(page->number()) : "null");
    o << ",\"ended\":" << (book_.ended() ? "true" : "false") << ",\"alive\":[";
    bool first = true;
    for (int n : book_.alivePages()) {
      o << (first ? "" : ",") << n;
      first = false;
    }
    o << "],\"messages\":[";
    first = true;
    for (const auto& m : messages_) {
      o << (first ? "" : ",") << "{\"prompt\":" << tv::jsonText(m.prompt) << ",\"title\":" << tv::jsonText(m.title) << "}";
      first = false;
    }
    messages_.clear();
    o << "],\"elements\":[";
    if (page) {
      for (int s = 0; s < page->elementCount(); ++s) {
        const tv::ElementData& e = page->element(s);
        // A filled shape or a wide line with text on it is drawn in paper, as backgrounds are.
        const bool highContrast = tv::qt::presentation().highContrast;
        const tv::Tone area = highContrast && tv::carriesText(*page, s) ? tv::Tone::Paper : tv::Tone::Ink;
        o << (s ? "," : "") << "{\"name\":" << tv::jsonText(e.name) << ",\"index\":"
          << (e.index ? std::to_string(*e.index) : "null") << ",\"kind\":" << tv::jsonText(tv::kindName(e.kind));
        if (e.kind == tv::Kind::Line) {
          o << ",\"x1\":" << number(e.x1) << ",\"y1\":" << number(e.y1) << ",\"x2\":" << number(e.x2)
            << ",\"y2\":" << number(e.y2) << ",\"fore\":" << tv::jsonText(hexColour(e.borderColor, area));
        } else {
          o << ",\"left\":" << number(e.left) << ",\"top\":" << number(e.top) << ",\"width\":" << number(e.width)
            << ",\"height\":" << number(e.height);
          // Where it lies on the page canvas, also inside a panel.
          const tv::RectF box = page->absoluteBox(s);
          o << ",\"pageLeft\":" << number(box.left) << ",\"pageTop\":" << number(box.top);
          const bool hasText = e.kind == tv::Kind::TextBox || e.kind == tv::Kind::ComboBox;
          o << ",\"" << (hasText ? "text" : "caption") << "\":" << tv::jsonText(hasText ? e.text : e.caption);
          const tv::Tone text = highContrast ? tv::captionTone(*page, s) : tv::Tone::Ink;
          o << ",\"fore\":" << tv::jsonText(hexColour(e.kind == tv::Kind::Shape ? e.borderColor : e.foreColor, text));
          // A shadow copy's caption is drawn in paper, as what the title in front lies on.
          if (highContrast && text == tv::Tone::Paper) o << ",\"tone\":\"paper\"";
        }
        o << ",\"back\":" << tv::jsonText(hexColour(e.backColor, e.kind == tv::Kind::Shape ? area : tv::Tone::Paper)) << ",\"bold\":" << (e.font.bold ? "true" : "false")
          << ",\"visible\":" << (e.visible ? "true" : "false")
          << ",\"shown\":" << (page->shown(s) ? "true" : "false")
          << ",\"container\":" << (e.container.empty() ? std::string("null") : tv::jsonText(e.container)) << "}";
      }
    }
    o << "]}";
    std::cout << o.str() << std::endl;
    return true;
  }

  tv::Book& book_;
  std::vector<Message> messages_;
};

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  const QCommandLineOption highContrast("high-contrast", "Draw the pages in the high-contrast look.");
  parser.addOption(highContrast);
  parser.addPositionalArgument("volume", "lorvane or vandrel");
  parser.addPositionalArgument("script", "the file of actions (standard input without one)", "[script-file]");
  if (!parser.parse(arguments) || parser.positionalArguments().size() < 1 || parser.positionalArguments().size() > 2) {
    if (!parser.errorText().isEmpty()) std::cerr << "pagetool: " << parser.errorText().toStdString() << "\n";
    std::cerr << "usage: pagetool [--high-contrast] lorvane|vandrel [script-file]\n";
    return 2;
  }
  const QStringList positional = parser.positionalArguments();
  const std::string which = positional[0].toStdString();
  const auto named = tools::volumeNamed(which);
  if (!named) {
    std::cerr << "pagetool: no volume " << which << "\n";
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  tools::quietOffscreenWarnings();
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  tv::qt::present({.highContrast = parser.isSet(highContrast)});
  tv::qt::QtToolkit toolkit;
  tv::Book book(named->volume(), toolkit);
  toolkit.attach(book);
  book.start();
  QCoreApplication::processEvents();

  std::ifstream file;
  if (positional.size() == 2) {
    file.open(positional[1].toLocal8Bit().constData());
    if (!file) {
      std::cerr << "pagetool: cannot read " << positional[1].toStdString() << "\n";
      return 2;
    }
  }
  std::istream& script = positional.size() == 2 ? static_cast<std::istream&>(file) : std::cin;
  std::string line;
  int lineNo = 0;
  Player player(book, toolkit);
  while (std::getline(script, line)) {
    if (!player.play(std::move(line), ++lineNo)) return 1;
  }
  return 0;
}
