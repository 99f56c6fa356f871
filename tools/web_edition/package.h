#pragma once
// The web edition as a content package for learning platforms: the site's files in one zip
// with the package manifest (imsmanifest.xml) at its top.
#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

#include "tools/web_edition/site_output.h"

namespace tools::web {

enum class PackageKind { Scorm12, Scorm2004, Ims };

// "scorm12", "scorm2004" or "ims".
std::optional<PackageKind> packageKindNamed(const std::string& name);

struct BookPage {
  int number = 0;
  std::string file, title;
};

struct PackageBook {
  std::string volume, title;
  std::vector<BookPage> pages;  // in book order, the title page first
};

// The page a SCORM platform launches: it finds the platform's run-time (the API of the
// package's version), opens the book where the reader left it and reports what was read.
std::string scormLaunchPage(PackageKind kind, const PackageBook& book);
inline constexpr const char* kScormLaunchFile = "scorm.html";

// The package manifest of `files`: one organisation of the book. A SCORM package is one
// shareable content object (the platform keeps one bookmark and one completion for the whole
// book) that holds every file; an IMS content package has an item per page in book order,
// each page a resource of its own with the files all pages share as a dependency.
std::string contentManifest(PackageKind kind, const PackageBook& book, const SiteFiles& files);

// The files as a zip archive (deflated where that saves room), in their order.
QByteArray zipArchive(const SiteFiles& files);

}  // namespace tools::web
