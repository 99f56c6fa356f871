#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/page_data.h"

namespace tv {

class Page;

enum class Event { Load, Click, DblClick, MouseMove };

// A handler receives the page and, for an element array, the member's index (0 otherwise).
using Handler = std::function<void(Page&, int index)>;
using LoadStep = std::function<void(Page&)>;

// Everything a volume says about one page: how to build it and what its handlers do.
struct PageDef {
  std::function<PageData()> data;
  std::vector<LoadStep> loadSteps;  // run in order by the load step
  // Keyed by element name ("" for the page itself) and event. Several entries run in the
  // order they were bound, which lets the chrome and the page's own behaviour share an event.
  std::map<std::pair<std::string, Event>, std::vector<Handler>> handlers;

  PageDef& on(std::string element, Event e, Handler h) {
    handlers[{std::move(element), e}].push_back(std::move(h));
    return *this;
  }
  PageDef& onPage(Event e, Handler h) { return on("", e, std::move(h)); }
  PageDef& onLoad(LoadStep s) {
    loadSteps.push_back(std::move(s));
    return *this;
  }
  bool handles(const std::string& element, Event e) const { return handlers.count({element, e}) != 0; }
};

// A book of pages numbered from 1.
struct Volume {
  std::string name;
  std::vector<PageDef> pages;

  int pageCount() const { return static_cast<int>(pages.size()); }
  const PageDef& page(int number) const { return pages.at(static_cast<std::size_t>(number - 1)); }
};

// Problems with a volume's binding of handlers to elements, one text each; empty when sound.
std::vector<std::string> checkBindings(const Volume& volume);

}  // namespace tv
