#pragma once
#include <QPainter>
#include <QRect>
#include <QString>
#include <QTextLayout>
#include <optional>
#include <vector>

#include "framework/element.h"
#include "framework/toolkit.h"

namespace tv::qt {

// Measures captions with the same layout that paints them, so auto-sized boxes fit exactly.
class QtTextMetrics : public TextMetrics {
 public:
  SizeF measure(const std::string& caption, const Font& font, std::optional<float> wrapWidth) override;
  PointF placeOver(const ElementData& label, std::size_t offset, const ElementData& overlay) override;
  std::optional<TextRun> runOf(const ElementData& label, std::size_t offset, std::size_t length) override;
};

// One line of a caption as its label lays it out in its box (pixels from the box's top left):
// the text it holds, where its glyphs begin and end (trailing blanks left out), and its
// baseline. A presentation that sets the text itself (the web edition) breaks it here.
struct CaptionLine {
  QString text;
  qreal left = 0, right = 0, baseline = 0;
};
std::vector<CaptionLine> captionLines(const ElementData& e, int boxWidth);

// A label's caption laid out in its box (`boxWidth` pixels wide) exactly as it is painted.
void layOutCaption(QTextLayout& layout, const ElementData& e, int boxWidth);

// Draws a label's caption into its box (pixels): wrapped at word boundaries unless the label
// is auto-sized on one line, aligned physically, right-to-left where the label says so,
// and cut off at the box.
// As outlines, the caption is filled glyph shapes rather than text: it looks the same but
// adds nothing to a document's text (print, for copies of words the page already holds).
// `halo`, when given, is drawn one pixel around every glyph first, to part the text from
// strokes it crosses.
// A label laid over another's caption is drawn at its exact place, a fraction of a pixel off
// its box's corner, so that its glyphs fall where the caption's own do.
void drawCaption(QPainter& painter, const ElementData& e, const QRect& box, const QColor& ink, bool asOutlines = false,
                 const QColor* halo = nullptr);

}  // namespace tv::qt
