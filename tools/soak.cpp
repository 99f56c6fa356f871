// The soak: a seeded stream of what a student can do to a volume — pointer moves, presses,
// clicks and double clicks anywhere (also off the canvas) and on the page's elements, texts of
// every kind typed into its fields and lists, picks from the lists, the navigation, the
// contents entries, the design steps and panel links — with the volume's invariants checked
// after every action. It runs headless, on Qt's offscreen platform, like the page tool.
//
//   soak lorvane|vandrel [--seed N] [--actions N] [--trace]
//   soak lorvane|vandrel --visits N      every reachable page shown N times; memory per page
//   soak lorvane|vandrel --reachable     the pages the page tables reach, in order, on one line
//
// What the page offers is found from the live page itself (its elements and the handlers its
// page data binds), so pages added to a volume are soaked without a change here. A failure
// prints the seed and the number of the action that broke an invariant: the same seed with
// that many actions and --trace replays exactly the shortest run that shows it.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "framework/book.h"
#include "framework/chrome.h"
#include "framework/page.h"
#include "framework/qt/page_window.h"
#include "framework/qt/qt_toolkit.h"
#include "lorvane/design/numeric_text.h"
#include "tools/volumes.h"

namespace {

struct VolumeInfo {
  explicit VolumeInfo(const tools::NamedVolume& v)
      : volume(&v.volume()), table(&v.pageTable()), contents(v.contentsEntryTarget) {}
  const tv::Volume* volume;
  const std::vector<tv::chrome::PageLinks>* table;
  std::optional<int> (*contents)(int);
};

// Every page a student can get to from the title page through the page table, the "Contents"
// label and the contents entries.
std::set<int> reachablePages(const VolumeInfo& v) {
  std::map<int, std::vector<int>> links;
  for (const auto& row : *v.table) {
    for (const auto& t : {row.next, row.ret, row.background})
      if (t) links[row.page].push_back(*t);
    if (tv::chrome::hasContents(row.variant)) links[row.page].push_back(tv::chrome::kContentsPage);
  }
  for (int i = -1; i <= 1000; ++i)
    if (auto t = v.contents(i)) links[tv::chrome::kContentsPage].push_back(*t);
  std::set<int> seen{1};
  std::vector<int> todo{1};
  while (!todo.empty()) {
    const int p = todo.back();
    todo.pop_back();
    for (int t : links[p])
      if (seen.insert(t).second) todo.push_back(t);
  }
  return seen;
}

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
// nothing beyond U+10FFFF.
bool validUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t n = 0;
    unsigned lo = 0x80, hi = 0xBF;  // bounds of the first continuation byte
    if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) return false;
    }
    i += n + 1;
  }
  return true;
}

// Whether a text shows an infinity or an undefined number as a word of its own ("inf", "-Inf",
// "NaN", "1.#INF", "infinity"), in any case.
bool showsNonFinite(const std::string& s) {
  std::string word;
  auto isWordChar = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i < s.size() && isWordChar(s[i])) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
      continue;
    }
    if (word == "inf" || word == "infinity" || word == "nan") return true;
    word.clear();
  }
  return false;
}

std::string shortened(const std::string& s) {
  std::string out;
  for (unsigned char c : s.substr(0, 40)) {
    if (c == '"' || c == '\\') out += '\\', out += static_cast<char>(c);
    else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else out += static_cast<char>(c);
  }
  if (s.size() > 40) out += "...(" + std::to_string(s.size()) + " bytes)";
  return "\"" + out + "\"";
}

long residentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// For a crash: which action was running, written without allocating.
char g_current[512] = "";
extern "C" void onCrash(int sig) {
  const char head[] = "soak: crashed during ";
  [[maybe_unused]] auto a = write(2, head, sizeof head - 1);
  [[maybe_unused]] auto b = write(2, g_current, std::strlen(g_current));
  [[maybe_unused]] auto c = write(2, "\n", 1);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

class Soak {
 public:
  Soak(std::string name, const VolumeInfo& info, std::uint64_t seed, bool trace)
      : name_(std::move(name)), info_(info), reachable_(reachablePages(info)), rng_(seed), seed_(seed), trace_(trace) {
    toolkit_.setMessageBoxHandler([this](const std::string& p, const std::string& t) {
      ++messages_;
      if (!validUtf8(p) || !validUtf8(t)) invalidMessage_ = true;
    });
    restart();
  }

  // Runs `count` actions; false, after saying why, at the first broken invariant.
  bool run(long count) {
    for (action_ = 1; action_ <= count; ++action_) {
      try {
        act();
      } catch (const std::exception& e) {
        return fail(std::string("an exception escaped: ") + e.what());
      }
      if (!check()) return false;
      if (action_ % 10000 == 0)
        std::cerr << "soak " << name_ << ": " << action_ << " actions, " << restarts_ << " restarts, "
                  << residentKiB() / 1024 << " MiB resident\n";
    }
    std::cout << "soak " << name_ << ": seed " << seed_ << ", " << count << " actions passed: " << visited_.size()
              << " of " << reachable_.size() << " reachable pages visited, " << restarts_ << " restarts, "
              << messagesSeen_ << " prompts, " << residentKiB() / 1024 << " MiB resident at the end\n";
    return true;
  }

  // Shows every reachable page `visits` times, painting it each time, and reports how much the
  // process grew over the later visits of each: a page that leaks shows here.
  bool visits(int visits, long limitKiB) {
    bool ok = true;
    for (int page : reachable_) {
      const int other = page == 1 ? 2 : 1;
      long atWarm = 0;
      for (int i = 0; i < visits; ++i) {
        if (i == visits / 3) atWarm = residentKiB();
        jump(other);
        jump(page);
        (void)tv::qt::renderPage(*book_->front());
      }
      const long grown = residentKiB() - atWarm;
      std::cout << "page " << page << ": " << grown << " KiB more over the last " << visits - visits / 3 << " visits\n";
      if (grown > limitKiB) ok = false;
    }
    return ok;
  }

 private:
  // ----- the volume -----

  void restart() {
    book_ = std::make_unique<tv::Book>(*info_.volume, toolkit_);
    toolkit_.attach(*book_);
    book_->start();
    flush();
    ++restarts_;
  }

  void flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void jump(int page) {
    if (book_->front() && book_->front()->number() == page) return;
    book_->jumpTo(page);
    flush();
  }

  // ----- random choices -----

  std::uint64_t next() { return rng_(); }
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  float between(float a, float b) { return a + (b - a) * static_cast<float>(next() % 1000001) / 1e6f; }

  std::string randomText() {
    static const char* const kPicks[] = {
        "", " ", "\t", " \t ", "0", "00", "-0", "+0", "0.0", " 0 ", "1e999", "-1e999", "1e-999", "1,5", "1.5",
        "175", "200", "225", "250", "275", "300", "1400", "2000", "0.4", "0.40", "225.0", " 225", "2.1", "0.3",
        "40", "5", "6", "-1", "1e308", "-1e308", "4.9E-324", ".5", "5.", ".", "e5", "1e", "12abc", "1 2", "abc",
        "inf", "-inf", "nan", "Infinity", "0x10", "١٢٣", "٣٫٥", "أساس", "\u200f40", "40\u200f", "\u202e12",
        "\u200e", "ﻻ", "\xef\xbb\xbf" "40"};
    switch (below(9)) {
      case 0: return kPicks[below(static_cast<int>(std::size(kPicks)))];
      case 1: {  // a number of any size
        std::string s = chance(30) ? "-" : "";
        const int digits = 1 + below(chance(10) ? 400 : 8);
        for (int i = 0; i < digits; ++i) s += static_cast<char>('0' + below(10));
        if (chance(50)) s += "." + std::to_string(below(1000));
        if (chance(20)) s += (chance(50) ? "e" : "E") + std::to_string(below(700) - 350);
        return s;
      }
      case 2: {  // letters and blanks
        std::string s;
        const int n = below(20);
        for (int i = 0; i < n; ++i) s += " \tabcxyzEe.+-,0123456789"[below(24)];
        return s;
      }
      case 3: {  // control characters
        std::string s;
        const int n = 1 + below(8);
        for (int i = 0; i < n; ++i) s += static_cast<char>(below(32));
        return s + (chance(50) ? "12" : "");
      }
      case 4: {  // bytes that are no UTF-8
        std::string s;
        const int n = 1 + below(12);
        for (int i = 0; i < n; ++i) s += static_cast<char>(0x80 + below(128));
        return chance(50) ? "1" + s : s;
      }
      case 5: {  // Arabic, with marks of direction
        static const char* const kParts[] = {"أساس", "قاعدة", "٠", "١", "٢", "٥", "٫", "\u200f", "\u200e", "\u202b", "\u202c", " "};
        std::string s;
        const int n = 1 + below(6);
        for (int i = 0; i < n; ++i) s += kParts[below(static_cast<int>(std::size(kParts)))];
        return s;
      }
      case 6: return chance(3) ? std::string(100 * 1024, static_cast<char>('0' + below(10))) : std::string(1 + below(300), '9');
      case 7: return chance(5) ? std::string(100 * 1024, 'x') : std::to_string(below(100000)) + "." + std::to_string(below(100));
      default: {  // a reasonable number
        static const char* const kNice[] = {"0.5", "1", "1.2", "2.1", "0.3", "40", "35", "12", "10", "20", "0.278",
                                            "1200", "7", "16", "3", "1.05", "0.25", "4", "100"};
        return kNice[below(static_cast<int>(std::size(kNice)))];
      }
    }
  }

  // ----- what the page in front offers -----

  struct Offer {
    std::vector<int> pointerTargets;  // shown elements that take the pointer
    std::vector<int> clickables;      // labels with a Click handler, buttons
    std::vector<int> fields;          // text fields and drop-down lists
    std::vector<int> panels;          // shown panels
  };

  Offer offer(tv::Page& p) const {
    Offer o;
    for (int s = 0; s < p.elementCount(); ++s) {
      const tv::ElementData& e = p.element(s);
      if (!p.shown(s) || !tv::takesPointer(e.kind)) continue;
      o.pointerTargets.push_back(s);
      if (e.kind == tv::Kind::CommandButton || (e.kind == tv::Kind::Label && p.def().handles(e.name, tv::Event::Click)))
        o.clickables.push_back(s);
      if (e.kind == tv::Kind::TextBox || e.kind == tv::Kind::ComboBox) o.fields.push_back(s);
      if (e.kind == tv::Kind::PictureBox) o.panels.push_back(s);
    }
    return o;
  }

  std::string nameOf(tv::Page& p, int slot) const {
    const tv::ElementData& e = p.element(slot);
    return e.index ? e.name + "(" + std::to_string(*e.index) + ")" : e.name;
  }

  // The centre of an element's box, or any point inside it.
  std::pair<float, float> pointIn(tv::Page& p, int slot) {
    const tv::RectF r = p.absoluteBox(slot);
    if (chance(50) || r.width <= 1 || r.height <= 1) return {r.left + r.width / 2, r.top + r.height / 2};
    return {between(r.left, r.left + r.width - 1), between(r.top, r.top + r.height - 1)};
  }

  std::pair<float, float> anyPoint() {
    if (chance(5)) return {between(-1e6f, 1e6f), between(-1e6f, 1e6f)};  // far off the canvas
    return {between(-600, 12600), between(-600, 9600)};
  }

  // ----- one action -----

  void note(const std::string& what) {
    lastAction_ = what;
    std::snprintf(g_current, sizeof g_current, "action %ld of seed %llu: %s", action_,
                  static_cast<unsigned long long>(seed_), what.c_str());
    if (trace_) std::cout << action_ << ": " << what << "\n";
  }

  void clickAt(int n, float x, float y, bool twice) {
    // Only "Exit" may end the program (or a closed window).
    if (tv::Page* p = book_->alive(n); p) {
      const int hit = p->hitTest(x, y);
      if (hit >= 0 && p->element(hit).name == "LblExit") endingAllowed_ = true;
    }
    book_->pointerMove(n, x, y);
    book_->pointerPress(n, x, y);
    book_->pointerRelease(n, x, y);
    if (twice && book_->alive(n)) {
      book_->pointerPress(n, x, y, true);
      book_->pointerRelease(n, x, y);
    }
  }

  void act() {
    tv::Page& p = *book_->front();
    const int n = p.number();
    const Offer o = offer(p);
    endingAllowed_ = false;
    clickedButton_ = -1;
    movedOnto_.reset();
    const int roll = below(100);
    auto [x, y] = anyPoint();
    if (roll < 15) {
      note("move " + std::to_string(x) + " " + std::to_string(y));
      movedOnto_ = p.hitTest(x, y);
      book_->pointerMove(n, x, y);
    } else if (roll < 30 && !o.pointerTargets.empty()) {
      const int s = o.pointerTargets[below(static_cast<int>(o.pointerTargets.size()))];
      std::tie(x, y) = pointIn(p, s);
      note("move " + nameOf(p, s));
      movedOnto_ = p.hitTest(x, y);
      book_->pointerMove(n, x, y);
    } else if (roll < 36) {
      note("click " + std::to_string(x) + " " + std::to_string(y));
      clickAt(n, x, y, false);
    } else if (roll < 62 && !o.clickables.empty()) {
      const int s = o.clickables[below(static_cast<int>(o.clickables.size()))];
      // Exit ends the program: rare, or the soak would live on the first pages.
      if (p.element(s).name == "LblExit" && !chance(3)) return act();
      endingAllowed_ = p.element(s).name == "LblExit";
      if (p.element(s).kind == tv::Kind::CommandButton) clickedButton_ = s;
      std::tie(x, y) = pointIn(p, s);
      note("click " + nameOf(p, s));
      clickAt(n, x, y, false);
    } else if (roll < 66 && !o.pointerTargets.empty()) {
      const int s = o.pointerTargets[below(static_cast<int>(o.pointerTargets.size()))];
      endingAllowed_ = p.element(s).name == "LblExit";
      std::tie(x, y) = pointIn(p, s);
      note("click " + nameOf(p, s) + " at " + std::to_string(x) + " " + std::to_string(y));
      clickAt(n, x, y, false);
    } else if (roll < 71) {
      // A double click anywhere, on an element, or inside a shown panel.
      std::string where = std::to_string(x) + " " + std::to_string(y);
      if (!o.panels.empty() && chance(50)) {
        const int s = o.panels[below(static_cast<int>(o.panels.size()))];
        std::tie(x, y) = pointIn(p, s);
        where = "in " + nameOf(p, s);
      } else if (!o.pointerTargets.empty() && chance(50)) {
        const int s = o.pointerTargets[below(static_cast<int>(o.pointerTargets.size()))];
        std::tie(x, y) = pointIn(p, s);
        where = nameOf(p, s);
        endingAllowed_ = p.element(s).name == "LblExit";
      }
      note("dblclick " + where);
      clickAt(n, x, y, true);
    } else if (roll < 74) {
      auto [x2, y2] = anyPoint();
      note("drag " + std::to_string(x) + " " + std::to_string(y) + " to " + std::to_string(x2) + " " + std::to_string(y2));
      book_->pointerPress(n, x, y);
      book_->pointerMove(n, x2, y2);
      book_->pointerRelease(n, x2, y2);
    } else if (roll < 92 && !o.fields.empty()) {
      const int s = o.fields[below(static_cast<int>(o.fields.size()))];
      tv::qt::PageWindow* w = tv::qt::QtToolkit::windowOf(p);
      auto* combo = qobject_cast<QComboBox*>(w ? w->control(s) : nullptr);
      QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(w ? w->control(s) : nullptr);
      if (combo && combo->count() > 0 && chance(30)) {
        const int item = below(combo->count());
        note("pick item " + std::to_string(item) + " of " + nameOf(p, s));
        combo->setCurrentIndex(item);
      } else if (combo && chance(15)) {
        // The arrow keys step through the list from the item shown.
        const bool down = chance(50);
        note(std::string("key ") + (down ? "Down" : "Up") + " in " + nameOf(p, s));
        QKeyEvent press(QEvent::KeyPress, down ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QCoreApplication::sendEvent(combo, &press);
      } else if (edit && chance(30)) {
        // Typed key by key, as a student does, over the selected text.
        const QString keys = QString::fromStdString(randomText()).left(30);
        note("keys " + nameOf(p, s) + " " + shortened(keys.toStdString()));
        edit->selectAll();
        for (const QChar c : keys) {
          QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
          QCoreApplication::sendEvent(edit, &press);
          QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
          QCoreApplication::sendEvent(edit, &release);
        }
      } else {
        const std::string text = randomText();
        note("type " + nameOf(p, s) + " " + shortened(text));
        if (w) w->typeInto(s, QString::fromStdString(text));
      }
      typed_[s] = p.element(s).text;
    } else if (roll < 93) {
      note("render");
      (void)tv::qt::renderPage(p);
    } else if (roll < 94 && chance(10)) {
      note("close the window");
      endingAllowed_ = true;
      book_->windowClosed(n);
    } else {
      note("move " + std::to_string(x) + " " + std::to_string(y));
      book_->pointerMove(n, x, y);
    }
    flush();
  }

  // ----- invariants -----

  struct Seen {
    std::uint64_t instance = 0;
    std::vector<std::string> caption, text;
  };

  static Seen snapshot(tv::Page& p) {
    Seen s;
    s.instance = p.instance();
    for (int i = 0; i < p.elementCount(); ++i) {
      s.caption.push_back(p.element(i).caption);
      s.text.push_back(p.element(i).text);
    }
    return s;
  }

  bool fail(const std::string& why) {
    std::cerr << "soak " << name_ << ": seed " << seed_ << ", action " << action_ << " (" << lastAction_ << "): " << why
              << "\n  replay: soak " << name_ << " --seed " << seed_ << " --actions " << action_ << " --trace\n";
    return false;
  }

  bool check() {
    if (book_->ended()) {
      if (!endingAllowed_) return fail("the program ended without Exit or a closed window");
      typed_.clear();
      restart();
      before_.reset();
      return check();
    }
    const std::vector<int> alive = book_->alivePages();
    if (alive.size() != 1) return fail(std::to_string(alive.size()) + " pages alive");
    tv::Page* p = book_->front();
    if (!p || p->number() != alive.front()) return fail("the page in front is not the page alive");
    if (!reachable_.count(p->number())) return fail("page " + std::to_string(p->number()) + " is not reachable from the page tables");
    visited_.insert(p->number());

    // Every widget belongs to the window of the page alive: a page left is gone for good.
    tv::qt::PageWindow* window = tv::qt::QtToolkit::windowOf(*p);
    for (QWidget* w : QApplication::allWidgets()) {
      QWidget* top = w;
      while (top->parentWidget()) top = top->parentWidget();
      if (top != window) return fail("a widget outlives its page: " + std::string(w->metaObject()->className()));
    }

    if (invalidMessage_) return fail("a message box text is not valid UTF-8");
    const bool newPage = !before_ || before_->instance != p->instance();
    if (newPage) {
      typed_.clear();
      initial_ = snapshot(*p);
    }
    for (int s = 0; s < p->elementCount(); ++s) {
      const tv::ElementData& e = p->element(s);
      if (!validUtf8(e.caption) || !validUtf8(e.text)) return fail(nameOf(*p, s) + " holds a text that is not valid UTF-8");
      const bool writtenCaption = e.caption != initial_.caption[static_cast<std::size_t>(s)];
      auto t = typed_.find(s);
      const bool writtenText = e.text != initial_.text[static_cast<std::size_t>(s)] && (t == typed_.end() || t->second != e.text);
      if ((writtenCaption && showsNonFinite(e.caption)) || (writtenText && showsNonFinite(e.text)))
        return fail(nameOf(*p, s) + " shows " + shortened(writtenCaption ? e.caption : e.text));
    }

    // Hover: the pointer on a navigation label makes it bold; on the page itself, none is bold.
    if (movedOnto_ && !newPage) {
      static const char* const kNavigation[] = {"LblExit", "LblContents", "LblReturn", "LblNext", "LblPrint"};
      for (const char* nav : kNavigation) {
        const auto slot = p->find(nav);
        if (!slot) continue;
        const bool bold = p->element(*slot).font.bold;
        if (*movedOnto_ < 0 && bold) return fail(std::string(nav) + " stays bold with the pointer on the page");
        if (*movedOnto_ == *slot && !bold) return fail(std::string(nav) + " is not bold under the pointer");
      }
    }

    // A calculator or a step that refused its input changed no text.
    if (before_ && !newPage) {
      const Seen now = snapshot(*p);
      const bool prompted = messages_ > 0;
      bool unreadable = false;
      if (clickedButton_ >= 0)
        for (int s = 0; s < p->elementCount(); ++s) {
          const tv::Kind k = p->element(s).kind;
          if ((k == tv::Kind::TextBox || k == tv::Kind::ComboBox) && !lorvane::NumberFromText(before_->text[static_cast<std::size_t>(s)]))
            unreadable = true;
        }
      if (prompted || unreadable) {
        for (int s = 0; s < p->elementCount(); ++s)
          if (now.caption[static_cast<std::size_t>(s)] != before_->caption[static_cast<std::size_t>(s)] ||
              now.text[static_cast<std::size_t>(s)] != before_->text[static_cast<std::size_t>(s)])
            return fail(std::string(prompted ? "a prompt was shown" : "a field was unreadable") + " and still " +
                        nameOf(*p, s) + " changed to " + shortened(now.caption[static_cast<std::size_t>(s)] + now.text[static_cast<std::size_t>(s)]));
      }
    }
    messagesSeen_ += messages_;
    messages_ = 0;
    before_ = snapshot(*p);
    return true;
  }

  std::string name_;
  VolumeInfo info_;
  std::set<int> reachable_;
  std::mt19937_64 rng_;
  std::uint64_t seed_;
  bool trace_;
  tv::qt::QtToolkit toolkit_;
  std::unique_ptr<tv::Book> book_;

  long action_ = 0;
  std::string lastAction_ = "start";
  bool endingAllowed_ = false;
  int clickedButton_ = -1;
  std::optional<int> movedOnto_;  // the receiver of a plain pointer move
  int messages_ = 0;
  long messagesSeen_ = 0;
  bool invalidMessage_ = false;
  long restarts_ = -1;
  std::optional<Seen> before_;
  Seen initial_;
  std::map<int, std::string> typed_;  // slot -> the text the soak typed there last
  std::set<int> visited_;
};

// Qt's offscreen platform says it cannot stack or raise windows; nothing here needs it to.
QtMessageHandler g_standard = nullptr;
void quiet(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("does not support raise")) || message.contains(QLatin1String("XDG_RUNTIME_DIR")))
    return;
  if (g_standard) g_standard(type, context, message);
}

int usage() {
  std::cerr << "usage: soak lorvane|vandrel [--seed N] [--actions N] [--trace] | --visits N | --reachable\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string which = argv[1];
  const auto named = tools::volumeNamed(which);
  if (!named) return usage();
  std::uint64_t seed = 1;
  long actions = 1000;
  int visits = 0;
  bool trace = false;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::optional<long long> {
      if (i + 1 >= argc) return std::nullopt;
      char* end = nullptr;
      const long long v = std::strtoll(argv[++i], &end, 10);
      if (*end != '\0' || v < 0) return std::nullopt;
      return v;
    };
    if (a == "--trace") {
      trace = true;
    } else if (a == "--reachable") {
      const VolumeInfo v(*named);
      const char* sep = "";
      for (int page : reachablePages(v)) std::cout << std::exchange(sep, " ") << page;
      std::cout << "\n";
      return 0;
    } else if (a == "--seed" || a == "--actions" || a == "--visits") {
      const auto v = value();
      if (!v) return usage();
      if (a == "--seed") seed = static_cast<std::uint64_t>(*v);
      else if (a == "--actions") actions = static_cast<long>(*v);
      else visits = static_cast<int>(*v);
    } else {
      return usage();
    }
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  g_standard = qInstallMessageHandler(quiet);
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, onCrash);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  const VolumeInfo info(*named);
  Soak soak(which, info, seed, trace);
  if (visits > 0) return soak.visits(visits, 1024) ? 0 : 1;
  return soak.run(actions) ? 0 : 1;
}
