#include "framework/qt/text_layout.h"

#include <QTextLayout>
#include <QTextOption>
#include <cmath>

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

// Lays the text out in lines of at most `width` pixels (or one unbounded line).
Laid layOut(QTextLayout& layout, std::optional<qreal> width, std::optional<qreal> pitch) {
  Laid out;
  layout.beginLayout();
  qreal y = 0;
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // An unwrapped line still needs a width to lay out in.
    line.setLineWidth(width ? *width : 1.0e6);
    line.setPosition(QPointF(0, y));
    y += pitch ? *pitch : line.height();
    out.width = std::max(out.width, line.naturalTextWidth());
  }
  layout.endLayout();
  out.height = y;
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
  const Laid laid = layOut(layout, w, linePitch(font));
  return SizeF{static_cast<float>(std::ceil(laid.width)) * kTwipsPerPixel,
               static_cast<float>(std::ceil(laid.height)) * kTwipsPerPixel};
}

void drawCaption(QPainter& painter, const ElementData& e, const QRect& box) {
  if (e.caption.empty()) return;
  const bool wrap = !(e.autoSize && !e.wordWrap);
  QTextLayout layout(displayText(e.caption, e.font), qtFont(e.font));
  layout.setTextOption(optionFor(e, wrap));
  layOut(layout, static_cast<qreal>(box.width()), linePitch(e.font));
  const Rgb c = resolve(e.foreColor);
  painter.save();
  painter.setClipRect(box, Qt::IntersectClip);
  painter.setPen(QColor(c.r, c.g, c.b));
  layout.draw(&painter, QPointF(box.left(), box.top()));
  painter.restore();
}

}  // namespace tv::qt
