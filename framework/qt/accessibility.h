#pragma once
// What a screen reader gets from a page window: one accessible object per item of the page's
// reading model (framework/reading_model.h), in its order, with its role, name, text,
// language, states and, for a clickable label, the action of a click. The native controls
// keep their own accessible objects, named after the caption beside them.
#include <QString>
#include <string>
#include <vector>

namespace tv {
class Page;
}

namespace tv::qt {

class PageWindow;

// Installs the accessible objects of the page windows, once; the application speaks English.
void installAccessibility();

// The page the window shows has changed: results and panels that changed raise their
// events, so a screen reader reads the new value.
void accessibilityRefresh(PageWindow& window);

// The window now shows another page (or none): the objects of the page left are let go.
void accessibilityReset(PageWindow& window);

// The keyboard is on the item of element `slot`.
void announceFocus(PageWindow& window, int slot);

// A text's runs of one language as its text attributes tell them, in characters: the reading
// model's runs (an Arabic term inside an English line is "ar", "raking piles (خوازيق
// مائلة)"; a Latin word inside Arabic "en"; blanks and signs go with the letters around them,
// or `language` between two languages).
struct LanguageRun {
  int start = 0, end = 0;  // characters [start, end)
  QString language;
  friend bool operator==(const LanguageRun&, const LanguageRun&) = default;
};
std::vector<LanguageRun> languageRuns(const QString& text, const QString& language);

}  // namespace tv::qt
