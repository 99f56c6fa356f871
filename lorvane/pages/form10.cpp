// The guided strip-footing example: a click on a design step moves the yellow bar behind its
// row and runs the step on the numbers the page shows; hovering a step paints it red.
#include "framework/page.h"
#include "framework/book.h"
#include "lorvane/design/example_state.h"
#include "lorvane/pages/form10_data.h"
#include "lorvane/pages/pages.h"
#include "lorvane/design/step_action.h"

namespace lorvane::pages {

namespace {

using namespace form10_data;

// The example lives only in the page's texts: input fields hold it in their text,
// result labels in their caption.
ExampleState readExample(tv::Page& p) {
  ExampleState s;
  for (std::string_view name : ExampleState::InputFieldNames()) s.SetText(name, p.el(name).text());
  for (std::string_view name : ExampleState::ResultLabelNames()) s.SetText(name, p.el(name).caption());
  return s;
}

void writeExample(tv::Page& p, const ExampleState& s) {
  for (std::string_view name : ExampleState::InputFieldNames()) p.el(name).setText(s.Text(name));
  for (std::string_view name : ExampleState::ResultLabelNames()) p.el(name).setCaption(s.Text(name));
}

void clickStep(tv::Page& p, int index) {
  // The bar moves first, for every row, whatever the step then does.
  p.el("Shape4").setTop(p.el("LblStep", index).top());
  if (index < 1 || index > kSteps || !HasStepAction(index)) return;
  ExampleState state = readExample(p);
  if (auto prompt = StepAction(index, state)) {
    p.book().messageBox(prompt->message, prompt->title);
    return;
  }
  writeExample(p, state);
}

// Paints step `hovered` red and underlines it; every other step black, underline hidden.
// Any index outside 1..15 (a formula line, a caption, the page itself) clears them all.
void highlightStep(tv::Page& p, int hovered) {
  for (int j = 1; j <= kSteps; ++j) {
    const bool on = j == hovered;
    const tv::Colour c = on ? kHoverRed : kRestBlack;
    p.el("LblStep", j).setForeColor(c);
    p.el("LblNo", j).setForeColor(c);
    tv::Element underline = p.el("LineStep", j);
    underline.setBorderColor(c);
    underline.setVisible(on);
  }
}

}  // namespace

tv::PageDef form10(const PageLinks& links, const Style& style) {
  tv::PageDef def = tv::chrome::page(links, style, [](tv::PageData& d) { addContent(d); });
  def.onLoad([](tv::Page& p) {
    for (int j = 1; j <= kSteps; ++j) p.el("LineStep", j).setVisible(false);
  });
  def.on("LblStep", tv::Event::Click, clickStep);
  def.on("LblStep", tv::Event::MouseMove, highlightStep);
  // After the chrome's hover-bold reset.
  def.onPage(tv::Event::MouseMove, [](tv::Page& p, int) { highlightStep(p, 0); });
  return def;
}

}  // namespace lorvane::pages
