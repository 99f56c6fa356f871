// The contrast of every text item of every page against what is drawn behind it, in the
// high-contrast look and, for comparison, in the default one: the page tool shows each page
// (and each state that brings hidden text on screen: a detail panel opened, a bold "Next"),
// dumps its elements with their colours as drawn and renders it. Behind a text item is every
// colour that covers at least a twentieth of its box in the render, other than the text's own.
// The figures are printed; in the high-contrast look every item must reach 4.5:1 (the contrast
// that low-vision readers need, WCAG 1.4.3).
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "framework/high_contrast.h"
#include "framework/units.h"

namespace {

// A page, and what is done on it before it is measured.
struct State {
  const char* volume;
  int page;
  const char* actions;  // page tool lines, each ending in a newline
};

std::vector<State> states() {
  std::vector<State> out;
  for (int n = 1; n <= 15; ++n) out.push_back({"lorvane", n, ""});
  for (int n = 1; n <= 29; ++n) out.push_back({"vandrel", n, ""});
  // Text that shows only after an action.
  const State more[] = {
      {"lorvane", 3, "move LblNext\n"},
      {"vandrel", 3, "move LblNext\n"},
      {"vandrel", 21, "click label33\n"},
      {"vandrel", 21, "click Label18\n"},
      {"vandrel", 22, "click label33\n"},
      {"vandrel", 22, "click Label7\n"},
      {"vandrel", 23, "click Label6\n"},
      {"vandrel", 24, "click Label6\n"},
  };
  out.insert(out.end(), std::begin(more), std::end(more));
  return out;
}

struct Measured {
  std::string where;  // volume, page, element
  double ratio;
  QRgb fore, behind;
};

struct Tally {
  std::vector<Measured> items;
  int shadows = 0;                  // shadow copies drawn as paper, under their titles
  int offCanvas = 0;                // text items outside the 800 x 600 canvas
  std::vector<std::string> unseen;  // text items none of whose pixels show in their colour
};

QRgb parseColour(const QJsonValue& v) { return QColor(v.toString()).rgb() & 0xFFFFFF; }

tv::Rgb rgbOf(QRgb c) {
  return {static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)), static_cast<std::uint8_t>(qBlue(c))};
}

std::string hex(QRgb c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06X", c & 0xFFFFFF);
  return buf;
}

// Where `c` lies between `a` (0) and `b` (1) when it is a mix of the two, as antialiasing draws
// an edge; -1 when it is not.
double mixOf(QRgb c, QRgb a, QRgb b) {
  const int da[3] = {qRed(b) - qRed(a), qGreen(b) - qGreen(a), qBlue(b) - qBlue(a)};
  const int dc[3] = {qRed(c) - qRed(a), qGreen(c) - qGreen(a), qBlue(c) - qBlue(a)};
  const double length = da[0] * da[0] + da[1] * da[1] + da[2] * da[2];
  if (length == 0) return -1;
  const double t = (dc[0] * da[0] + dc[1] * da[1] + dc[2] * da[2]) / length;
  if (t < 0 || t >= 1) return -1;
  for (int k = 0; k < 3; ++k)
    if (std::abs(dc[k] - t * da[k]) > 12) return -1;
  return t;
}

// The text items of one dumped page measured against its render. The text's pixels are those
// in its colour and the antialiased mixes of it with a colour that covers more of the box, its
// core those at least half of its colour; behind it is what lies within two pixels of its core
// and is no such mix: the most frequent colour there, and any other that covers a fifth of it.
void measurePage(const QJsonObject& dump, const QImage& render, const std::string& where, Tally& tally) {
  for (const QJsonValue& v : dump["elements"].toArray()) {
    const QJsonObject e = v.toObject();
    const QString kind = e["kind"].toString();
    const bool field = kind == "TextBox" || kind == "ComboBox";
    if (kind != "Label" && !field) continue;
    const QString text = e[field ? "text" : "caption"].toString();
    if (!e["shown"].toBool() || text.trimmed().isEmpty()) continue;
    std::string name = e["name"].toString().toStdString();
    if (!e["index"].isNull()) name += "(" + std::to_string(e["index"].toInt()) + ")";
    if (e["tone"].toString() == "paper") {
      ++tally.shadows;
      continue;
    }
    const float left = static_cast<float>(e["pageLeft"].toDouble()), top = static_cast<float>(e["pageTop"].toDouble());
    QRect box = QRect(QPoint(tv::pixelOf(left), tv::pixelOf(top)),
                      QPoint(tv::pixelOf(left + static_cast<float>(e["width"].toDouble())) - 1,
                             tv::pixelOf(top + static_cast<float>(e["height"].toDouble())) - 1));
    // A field's text lies inside its frame, and a list's left of its arrow button.
    if (field) box = box.adjusted(3, 3, kind == "ComboBox" ? -box.height() : -3, -3);
    box = box.intersected(render.rect());
    if (box.isEmpty()) {
      ++tally.offCanvas;
      continue;
    }
    const QRgb fore = parseColour(e["fore"]);
    std::map<QRgb, int> count;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) ++count[render.pixel(x, y) & 0xFFFFFF];
    // How near each colour of the box comes to the text's: 0 for the text's own, below 1 for a
    // mix of it with a colour that covers more of the box, 1 for anything else.
    std::map<QRgb, double> inked;
    for (const auto& [c, n] : count) {
      double t = c == fore ? 0 : 1;
      for (const auto& [other, m] : count)
        if (t > 0 && other != fore && other != c && m >= n)
          if (const double mix = mixOf(c, fore, other); mix >= 0) t = std::min(t, mix);
      inked[c] = t;
    }
    const auto inkAt = [&](int x, int y) {
      if (!box.contains(x, y)) return 1.0;
      return inked[render.pixel(x, y) & 0xFFFFFF];
    };
    std::map<QRgb, int> ring;
    int ringPixels = 0;
    const QRect around = box.adjusted(-2, -2, 2, 2).intersected(render.rect());
    for (int y = around.top(); y <= around.bottom(); ++y)
      for (int x = around.left(); x <= around.right(); ++x) {
        if (inkAt(x, y) < 1 || (render.pixel(x, y) & 0xFFFFFF) == fore) continue;
        bool near = false;
        for (int dy = -2; dy <= 2 && !near; ++dy)
          for (int dx = -2; dx <= 2 && !near; ++dx) near = inkAt(x + dx, y + dy) <= 0.5;
        if (!near) continue;
        ++ring[render.pixel(x, y) & 0xFFFFFF];
        ++ringPixels;
      }
    if (ring.empty()) {
      tally.unseen.push_back(where + " " + name);
      continue;
    }
    const auto most = std::max_element(ring.begin(), ring.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    Measured worst{where + " " + name, 1e9, fore, 0};
    for (const auto& [colour, n] : ring) {
      if (colour != most->first && n * 5 < ringPixels) continue;
      const double r = tv::contrastRatio(rgbOf(fore), rgbOf(colour));
      if (r < worst.ratio) worst = {worst.where, r, fore, colour};
    }
    tally.items.push_back(worst);
  }
}

Tally measureAll(bool highContrast) {
  QTemporaryDir dir;
  Tally out;
  int shot = 0;
  for (const State& s : states()) {
    const QString png = dir.filePath(QString("%1.png").arg(++shot));
    QProcess p;
    QStringList args;
    if (highContrast) args << "--high-contrast";
    args << s.volume;
    p.start(PAGE_TOOL, args);
    p.write(QString("show %1\n%2dump\nrender %3\n").arg(s.page).arg(s.actions).arg(png).toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
      ADD_FAILURE() << "the page tool failed on " << s.volume << " page " << s.page << ": "
                    << p.readAllStandardError().toStdString();
      continue;
    }
    const QJsonObject dump = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    const QImage render = QImage(png).convertToFormat(QImage::Format_RGB32);
    EXPECT_FALSE(render.isNull());
    const std::string where = std::string(s.volume) + " page " + std::to_string(s.page) +
                              (*s.actions ? " after " + QString(s.actions).trimmed().replace('\n', ", ").toStdString() : "");
    measurePage(dump, render, where, out);
  }
  return out;
}

// Prints the figure: items, how many reach 4.5:1, the lowest, and every item below.
int report(const char* look, const Tally& tally) {
  const std::vector<Measured>& items = tally.items;
  int below = 0;
  double lowest = 1e9;
  for (const Measured& m : items) {
    lowest = std::min(lowest, m.ratio);
    if (m.ratio < 4.5) ++below;
  }
  std::printf("%s look: %zu text items, %zu at 4.5:1 or more, %d below; the lowest %.2f:1\n", look, items.size(),
              items.size() - static_cast<std::size_t>(below), below, lowest);
  if (tally.offCanvas) std::printf("  and %d outside the canvas, never seen\n", tally.offCanvas);
  if (tally.shadows) std::printf("  and %d shadow copies of titles, drawn as paper under them\n", tally.shadows);
  for (const std::string& u : tally.unseen) std::printf("  not seen in its colour: %s\n", u.c_str());
  // The pairs of colours below, most frequent first.
  std::map<std::pair<QRgb, QRgb>, int> pairs;
  for (const Measured& m : items)
    if (m.ratio < 4.5) ++pairs[{m.fore, m.behind}];
  std::vector<std::pair<int, std::pair<QRgb, QRgb>>> sorted;
  for (const auto& [pair, n] : pairs) sorted.push_back({n, pair});
  std::sort(sorted.rbegin(), sorted.rend());
  for (const auto& [n, pair] : sorted)
    std::printf("  %4d x %s over %s: %.2f:1\n", n, hex(pair.first).c_str(), hex(pair.second).c_str(),
                tv::contrastRatio(rgbOf(pair.first), rgbOf(pair.second)));
  return below;
}

TEST(TextContrast, EveryTextItemReachesFourAndAHalfToOneInTheHighContrastLook) {
  report("default", measureAll(false));
  const Tally high = measureAll(true);
  ASSERT_FALSE(high.items.empty());
  const int below = report("high-contrast", high);
  for (const Measured& m : high.items)
    if (m.ratio < 4.5)
      ADD_FAILURE() << m.where << ": " << hex(m.fore) << " over " << hex(m.behind) << ", " << m.ratio << ":1";
  EXPECT_EQ(below, 0);
  // Each text item is seen in its colour somewhere, or it could not be measured.
  EXPECT_TRUE(high.unseen.empty());
}

}  // namespace
