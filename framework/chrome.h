#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/colour.h"
#include "framework/page_data.h"
#include "framework/page_def.h"

namespace tv {

class Page;

// The chrome every page carries: frame rules, running header and navigation bar.
namespace chrome {

enum class Variant { Title, Contents, Content, Placeholder, PlaceholderPrint };

// One row of a volume's page table: where each navigation action of the page leads.
// An absent target means the label (or background) has no action.
struct PageLinks {
  int page = 0;
  Variant variant = Variant::Content;
  std::optional<int> next, ret, background;
};

// Per-page look that differs between the volumes.
struct Style {
  Colour rules;                     // frame rule colour
  std::optional<Colour> background; // absent on the placeholder pages: the system face colour
  float titleSeriesWidth = 3330;    // width of the series title box on the title page
};

inline constexpr int kContentsPage = 2;

bool hasContents(Variant v);
bool hasReturn(Variant v);
bool hasPrint(Variant v);
bool hasVolumeHeader(Variant v);  // volume title and page number

// The navigation labels of a variant, in the order the load step lays them out.
std::vector<const char*> navigationLabels(Variant v);

// Page-data elements of the chrome. Content pages put the labels in front of their own
// elements and the rules behind them: see addFront / addBack.
ElementData navigationLabel(const char* name, Variant v);
ElementData seriesTitle(Variant v, const Style& style);
ElementData volumeTitle();
// The book's own title, as its title page sets it in its main title (`Label1`): what names the
// program's windows and its handout. The running header's volume title is the series' and the
// same in every volume, so it cannot tell two programs apart.
std::string bookTitle(const Volume& volume);
ElementData pageNumber(int page);
ElementData frameRule(const char* name, Colour colour);

void addFront(PageData& d, const PageLinks& links, const Style& style);
void addBack(PageData& d, const Style& style);
// Page properties common to every page: caption "Formn", background.
PageData pageData(const PageLinks& links, const Style& style);

// The chrome layout of the load step, applied in its fixed order.
void layout(Page& page, Variant v);

// Binds the chrome's load step (first of all load work), hover-bold and navigation actions.
void bind(PageDef& def, const PageLinks& links);

// A page with the chrome and the page's own elements between the chrome's labels (in front)
// and its frame rules (behind). The page binds its own handlers on the result.
PageDef page(const PageLinks& links, const Style& style, std::function<void(PageData&)> content);

// A page that holds the chrome and nothing else.
PageDef chromeOnlyPage(const PageLinks& links, const Style& style);

using PageBuilder = PageDef (*)(const PageLinks& links, const Style& style);

// A volume from its page table: page n is built by builders[n - 1] where there is one, and
// holds the chrome only beyond them.
Volume volume(std::string name, const std::vector<PageLinks>& table, Style (*styleOf)(int page),
              std::span<const PageBuilder> builders);

}  // namespace chrome
}  // namespace tv
