#include "framework/qt/text_layout.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>
#include <limits>
#include <list>
#include <mutex>
#include <unordered_map>

#include "framework/qt/device_pixels.h"
#include "framework/qt/fonts.h"
#include "framework/units.h"

namespace tv::qt {

namespace {

struct Laid {
  qreal width = 0;   // widest line
  qreal height = 0;  // all lines
};

// Lines are spaced by the pitch of the family the pages were laid out in, not by the
// substitute's own metrics: the sans-serif dialog face runs 13 pixels at 8.25 points, 16 at
// 9.75 and 20 at 12, which keeps the designed spacing of paragraphs and the 240-twip height of
// the navigation labels. A fixed pitch also keeps Arabic fallback glyphs, which are taller,
// from spreading the lines of a mixed caption.
std::optional<qreal> linePitch(const Font& f) {
  const qreal px = static_cast<qreal>(std::lround(f.size * 96.0 / 72.0));
  if (f.family == "MS Sans Serif") return std::round(px * 1.22);
  if (f.family == "Arial" || f.family == "Times New Roman") return std::round(px * 1.15);
  return std::nullopt;
}

// Whether a caption is Arabic text: its first letter of a strong direction is Arabic (or
// Hebrew), as the reader's eye and the bidirectional algorithm take it. An English paragraph
// that names an Arabic term in parentheses is English.
bool arabicText(const QString& text) {
  for (const QChar c : text) {
    const QChar::Direction d = c.direction();
    if (d == QChar::DirL) return false;
    if (d == QChar::DirR || d == QChar::DirAL) return true;
  }
  return false;
}

// The distance between the baselines of an Arabic caption's lines: the Arabic face reaches
// higher (the hamza over an alef) and lower (the tails of yaa and ain) than the page face, and
// at the page face's pitch the lines of a paragraph touched. Its tallest and deepest letters,
// standing alone, laid out in the caption's font on the page face's baseline (`ascent` below
// the line's top, which need not be a whole pixel): the rows they ink, and one row free of ink
// before the next line; never less than the page face's pitch.
qreal arabicPitch(const QFont& font, qreal pitch) {
  struct Known {
    QString key;
    qreal pitch;
  };
  // Per thread: pages are laid out on the GUI thread and, for the first page, on one other.
  thread_local std::vector<Known> known;
  const QString key = font.key() + QLatin1Char('/') + QString::number(pitch);
  for (const Known& k : known)
    if (k.key == key) return k.pitch;
  QTextLayout probe(QString::fromUtf8("\u0623 \u0644\u0623 \u064a \u0639 \u062c \u0642"), font);
  probe.beginLayout();
  const QTextLine line = probe.createLine();
  probe.endLayout();
  qreal above = 0, below = 0;
  for (const QGlyphRun& run : line.glyphRuns()) {
    const QRawFont raw = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> at = run.positions();
    for (qsizetype g = 0; g < glyphs.size() && g < at.size(); ++g) {
      const QRectF ink = raw.boundingRect(glyphs[g]).translated(0, at[g].y() - line.ascent());
      above = std::max(above, -ink.top());
      below = std::max(below, ink.bottom());
    }
  }
  const qreal baseline = QFontMetricsF(font).ascent();
  const qreal rows = std::ceil(baseline + below) - std::floor(baseline - above);
  known.push_back({key, std::max(pitch, rows + 1)});
  return known.back().pitch;
}

// The pitch of a caption's lines: the first line's baseline stands where the page face puts
// it, and each further line follows at `between`.
struct Pitch {
  qreal line;     // the page face's: the height a line takes in the box
  qreal between;  // from one baseline to the next
};

std::optional<Pitch> pitchOf(const QString& text, const Font& f, const QFont& font) {
  const std::optional<qreal> p = linePitch(f);
  if (!p) return std::nullopt;
  return Pitch{*p, arabicText(text) ? arabicPitch(font, *p) : *p};
}

// A centred left-to-right caption broken over lines ("    w    %" in a narrow cell) is centred
// line by line on its letters: the blanks that begin or end a line give it no width. A caption
// on one line keeps its blanks, which space it from what stands beside it.
void centreOnLetters(QTextLine& line, const QString& text, qreal width) {
  int from = line.textStart(), to = from + line.textLength();
  if (line.lineNumber() == 0 && to >= text.size()) return;
  if (from >= to || (!text.at(from).isSpace() && !text.at(to - 1).isSpace())) return;
  while (from < to && text.at(from).isSpace()) ++from;
  while (to > from && text.at(to - 1).isSpace()) --to;
  if (from == to) return;
  const qreal left = line.cursorToX(from), right = line.cursorToX(to);
  line.setPosition(QPointF(line.position().x() + (width - left - right) / 2, line.position().y()));
}

// Lays the text out in lines of at most `width` pixels (or one unbounded line). With a fixed
// pitch every line's baseline stands where the page face puts it (`ascent` below the line's
// top), also on lines the taller Arabic face joins, whose own ascent would push them down.
// Arabic captions take their own distance between lines (`pitch->between`).
Laid layOut(QTextLayout& layout, std::optional<qreal> width, std::optional<Pitch> pitch, bool centred = false) {
  Laid out;
  const qreal ascent = QFontMetricsF(layout.font()).ascent();
  layout.beginLayout();
  qreal y = 0, last = 0;
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // An unwrapped line still needs a width to lay out in.
    line.setLineWidth(width ? *width : 1.0e6);
    const qreal top = pitch ? y + std::min(0.0, ascent - line.ascent()) : y;
    line.setPosition(QPointF(0, top));
    if (centred && width) centreOnLetters(line, layout.text(), *width);
    last = std::max(y + (pitch ? pitch->line : line.height()), top + line.ascent() + line.descent());
    y += pitch ? pitch->between : line.height();
    out.width = std::max(out.width, line.naturalTextWidth());
  }
  layout.endLayout();
  // The Arabic face reaches further below its baseline than the pitch allows for: the last
  // line keeps its whole height so that an auto-sized box does not cut it off.
  out.height = last;
  return out;
}

QTextOption optionFor(const ElementData& e, bool wrap) {
  Qt::Alignment a = Qt::AlignLeft;
  if (e.alignment == Alignment::Right) a = Qt::AlignRight;
  if (e.alignment == Alignment::Centre) a = Qt::AlignHCenter;
  // Alignment is physical: a right-to-left label with alignment right ends at the right edge.
  QTextOption o(a | Qt::AlignAbsolute);
  o.setTextDirection(e.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
  o.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
  return o;
}

}  // namespace

SizeF QtTextMetrics::measure(const std::string& caption, const Font& font, std::optional<float> wrapWidth) {
  QTextLayout layout(displayText(caption, font), qtFont(font));
  QTextOption o;
  o.setWrapMode(wrapWidth ? QTextOption::WordWrap : QTextOption::NoWrap);
  layout.setTextOption(o);
  std::optional<qreal> w;
  if (wrapWidth) w = *wrapWidth / kTwipsPerPixel;
  const Laid laid = layOut(layout, w, pitchOf(layout.text(), font, layout.font()));
  return SizeF{static_cast<float>(std::ceil(laid.width)) * kTwipsPerPixel,
               static_cast<float>(std::ceil(laid.height)) * kTwipsPerPixel};
}

// A label's caption laid out in its box exactly as it is painted.
void layOutCaption(QTextLayout& layout, const ElementData& e, int boxWidth) {
  const bool wrap = !(e.autoSize && !e.wordWrap);
  layout.setText(displayText(e.caption, e.font));
  layout.setFont(qtFont(e.font));
  layout.setTextOption(optionFor(e, wrap));
  layOut(layout, static_cast<qreal>(boxWidth), pitchOf(layout.text(), e.font, layout.font()),
         e.alignment == Alignment::Centre && !e.rightToLeft);
}

int boxWidthOf(const ElementData& e) { return pixelOf(e.left + e.width) - pixelOf(e.left); }

PointF QtTextMetrics::placeOver(const ElementData& label, std::size_t offset, const ElementData& overlay) {
  QTextLayout base;
  layOutCaption(base, label, boxWidthOf(label));
  // Byte offset in the caption to a position in its UTF-16 text.
  const int at = static_cast<int>(displayText(label.caption.substr(0, offset), label.font).size());
  const QTextLine line = base.lineForTextPosition(at);
  if (!line.isValid()) return {};
  const qreal x = line.cursorToX(at);
  QTextLayout own;
  ElementData one = overlay;
  one.autoSize = true;
  one.wordWrap = false;
  layOutCaption(own, one, 100000);
  const qreal ownAscent = own.lineCount() > 0 ? own.lineAt(0).ascent() : line.ascent();
  const qreal y = line.y() + line.ascent() - ownAscent;
  // Across, exactly where the caption's run starts: the overlay's box takes the nearest pixel
  // and its text the fraction beyond it (see drawCaption). Down, whole pixels.
  return PointF{static_cast<float>(x) * kTwipsPerPixel, static_cast<float>(std::round(y)) * kTwipsPerPixel};
}

std::optional<TextRun> QtTextMetrics::runOf(const ElementData& label, std::size_t offset, std::size_t length) {
  if (length == 0) return std::nullopt;
  QTextLayout base;
  layOutCaption(base, label, boxWidthOf(label));
  const int from = static_cast<int>(displayText(label.caption.substr(0, offset), label.font).size());
  const int to = static_cast<int>(displayText(label.caption.substr(0, offset + length), label.font).size());
  const QTextLine line = base.lineForTextPosition(from);
  if (!line.isValid() || to <= from || base.lineForTextPosition(to - 1).lineNumber() != line.lineNumber())
    return std::nullopt;
  // The glyphs' pen positions and advances: a run of blanks has no ink, only its advances,
  // and in right-to-left text its characters may lie in any order on the line.
  qreal lo = std::numeric_limits<qreal>::max(), hi = std::numeric_limits<qreal>::lowest();
  qreal inkBottom = line.y() + line.ascent();
  for (const QGlyphRun& run : line.glyphRuns(from, to - from)) {
    const QList<QPointF> at = run.positions();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(glyphs);
    for (qsizetype i = 0; i < at.size() && i < advances.size(); ++i) {
      lo = std::min({lo, at[i].x(), at[i].x() + advances[i].x()});
      hi = std::max({hi, at[i].x(), at[i].x() + advances[i].x()});
      inkBottom = std::max(inkBottom, at[i].y() + run.rawFont().boundingRect(glyphs[i]).bottom());
    }
  }
  if (lo > hi) return std::nullopt;
  // Upright, the run spans its line as a caption of the label's own face alone would: from
  // that face's ascent above the baseline, as tall as such a caption's box. An element of
  // that face centred on it keeps the line's baseline, even where a taller Arabic face
  // shares the line.
  const QFontMetricsF face(base.font());
  const qreal pitch = linePitch(label.font).value_or(line.height());
  const qreal baseline = line.y() + line.ascent(), top = baseline - face.ascent();
  return TextRun{static_cast<float>(lo * kTwipsPerPixel), static_cast<float>(hi * kTwipsPerPixel),
                 static_cast<float>(top * kTwipsPerPixel),
                 static_cast<float>((top + std::max(pitch, face.ascent() + face.descent())) * kTwipsPerPixel),
                 static_cast<float>(baseline * kTwipsPerPixel), static_cast<float>(inkBottom * kTwipsPerPixel)};
}

std::vector<CaptionLine> captionLines(const ElementData& e, int boxWidth) {
  std::vector<CaptionLine> lines;
  if (e.caption.empty()) return lines;
  QTextLayout layout;
  layOutCaption(layout, e, boxWidth);
  const QString text = layout.text();
  for (int i = 0; i < layout.lineCount(); ++i) {
    const QTextLine line = layout.lineAt(i);
    int length = line.textLength();
    while (length > 0 && text.at(line.textStart() + length - 1).isSpace()) --length;
    CaptionLine out{text.mid(line.textStart(), length), 0, 0, line.y() + line.ascent()};
    qreal lo = std::numeric_limits<qreal>::max(), hi = std::numeric_limits<qreal>::lowest();
    if (length > 0)
      for (const QGlyphRun& run : line.glyphRuns(line.textStart(), length)) {
        const QList<QPointF> at = run.positions();
        const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
        for (qsizetype g = 0; g < at.size() && g < advances.size(); ++g) {
          lo = std::min({lo, at[g].x(), at[g].x() + advances[g].x()});
          hi = std::max({hi, at[g].x(), at[g].x() + advances[g].x()});
        }
      }
    if (lo > hi) lo = hi = line.x();
    out.left = lo;
    out.right = hi;
    lines.push_back(std::move(out));
  }
  return lines;
}

namespace {

// Qt keeps glyphs in its caches only below 64 device pixels; larger text it fills from the
// font's outlines on every paint, some hundred times slower a letter. At twice the canvas's
// size and more (a page filling a large screen) the titles, the author line and the letters of
// the contents heading are that large: each is drawn once into an image of its own, and shown
// from it thereafter, the same pixels, wherever the same caption comes at the same size and
// the same fraction of a device pixel (the warm-up of the next pages draws them ahead).
constexpr int kOutlinesFrom = 64;
constexpr qreal kCachedFromScale = 2;
constexpr qsizetype kCacheBytes = 24 << 20;

struct LargeText {
  QImage image;
  QPoint at;  // where its top left lies, in device pixels from the whole pixel of the clip's top left
};

class LargeTextCache {
 public:
  std::optional<LargeText> find(const QString& key) {
    const std::lock_guard lock(mutex_);
    auto it = index_.find(key);
    if (it == index_.end()) return std::nullopt;
    order_.splice(order_.begin(), order_, it->second);
    return it->second->second;
  }
  void keep(const QString& key, const LargeText& text) {
    const qsizetype bytes = text.image.sizeInBytes();
    if (bytes > kCacheBytes / 4) return;
    const std::lock_guard lock(mutex_);
    if (index_.count(key)) return;
    order_.emplace_front(key, text);
    index_[key] = order_.begin();
    bytes_ += bytes;
    while (bytes_ > kCacheBytes && !order_.empty()) {
      bytes_ -= order_.back().second.image.sizeInBytes();
      index_.erase(order_.back().first);
      order_.pop_back();
    }
  }

 private:
  std::mutex mutex_;  // the bands of a page are painted on several threads at once
  std::list<std::pair<QString, LargeText>> order_;  // most recently used first
  std::unordered_map<QString, std::list<std::pair<QString, LargeText>>::iterator> index_;
  qsizetype bytes_ = 0;
};

LargeTextCache& largeTexts() {
  static LargeTextCache cache;
  return cache;
}

void drawLayout(QPainter& painter, const QTextLayout& layout, const QPointF& at, const QColor& ink, const QColor* halo) {
  if (halo) {
    painter.setPen(*halo);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (dx || dy) layout.draw(&painter, at + QPointF(dx, dy));
  }
  painter.setPen(ink);
  layout.draw(&painter, at);
}

// Draws the caption from the cache of large text where it applies; false where it does not.
// Not with a rim: its eight copies overlap, and blended together first they would round apart
// from the same copies blended one by one onto the page.
bool drawLargeText(QPainter& painter, const QTextLayout& layout, const ElementData& e, const QRect& clip, const QColor& ink) {
  const QTransform t = painter.deviceTransform();
  if (t.type() > QTransform::TxScale || t.m11() != t.m22() || t.m11() < kCachedFromScale) return false;
  if (layout.font().pixelSize() * t.m11() < kOutlinesFrom) return false;
  // The device pixels the clip covers, rounded out: nothing of the caption shows beyond them.
  const QRect device = t.mapRect(QRectF(clip)).toAlignedRect().adjusted(-1, -1, 1, 1);
  if (device.isEmpty()) return false;
  const QPointF origin = t.map(QPointF(clip.topLeft()));
  const auto fraction = [](qreal v) { return QString::number(v - std::floor(v), 'f', 4); };
  const QString key = layout.text() + QChar(0x1f) + layout.font().key() + QChar(0x1f) +
                      QString::number(static_cast<int>(e.alignment)) + QString::number(e.rightToLeft) +
                      QString::number(e.autoSize) + QString::number(e.wordWrap) + QChar(0x1f) +
                      QString::number(clip.width()) + 'x' + QString::number(clip.height()) + QChar(0x1f) +
                      QString::number(ink.rgba(), 16) + QChar(0x1f) + QString::number(t.m11(), 'f', 6) + ':' + fraction(origin.x()) + ',' + fraction(origin.y());
  std::optional<LargeText> text = largeTexts().find(key);
  // The whole device pixel the clip's top left falls in: the image lies at a fixed distance
  // from it wherever the caption comes with the same fraction.
  const QPoint whole(static_cast<int>(std::floor(origin.x())), static_cast<int>(std::floor(origin.y())));
  if (!text) {
    LargeText made{QImage(device.size(), QImage::Format_ARGB32_Premultiplied), device.topLeft() - whole};
    made.image.fill(Qt::transparent);
    {
      // The painter's own transform moved by whole device pixels: the glyphs land on the same
      // fractions of a pixel, and their outlines are filled the same way.
      QPainter p(&made.image);
      p.setTransform(t * QTransform::fromTranslate(-device.left(), -device.top()));
      drawLayout(p, layout, QPointF(clip.left(), clip.top() + 2), ink, nullptr);
    }
    largeTexts().keep(key, made);
    text = made;
  }
  drawAtDevicePixel(painter, whole + text->at, text->image);
  return true;
}

}  // namespace

void drawCaption(QPainter& painter, const ElementData& e, const QRect& box, const QColor& ink, bool asOutlines,
                 const QColor* halo) {
  if (e.caption.empty()) return;
  QTextLayout layout;
  layOutCaption(layout, e, box.width());
  painter.save();
  // Marks over the first line's letters (the hamza of an Arabic alef) may rise a pixel or
  // two above the box.
  const QRect clip = box.adjusted(0, -2, 0, 0);
  painter.setClipRect(clip, Qt::IntersectClip);
  if (asOutlines) {
    QPainterPath glyphs;
    for (int i = 0; i < layout.lineCount(); ++i)
      for (const QGlyphRun& run : layout.lineAt(i).glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype g = 0; g < indexes.size(); ++g) glyphs.addPath(font.pathForGlyph(indexes[g]).translated(positions[g]));
      }
    painter.fillPath(glyphs.translated(box.left(), box.top()), ink);
  } else if (const qreal shift = e.over ? e.left / kTwipsPerPixel - pixelOf(e.left) : 0.0; shift != 0.0) {
    drawLayout(painter, layout, QPointF(box.left() + shift, box.top()), ink, halo);
  } else if (halo || !drawLargeText(painter, layout, e, clip, ink)) {
    drawLayout(painter, layout, QPointF(box.left(), box.top()), ink, halo);
  }
  painter.restore();
}

}  // namespace tv::qt
