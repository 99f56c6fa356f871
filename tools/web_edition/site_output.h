#pragma once
// The web edition's output: every file of a site gathered in one list first, then written
// whole or not at all, as a folder or as one archive.
#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace tools::web {

// The files of a site, by path inside it ('/' between folders), in the order they were added.
// Nothing is written while the list grows: a failure halfway costs the reader nothing.
class SiteFiles {
 public:
  struct File {
    std::string path;
    QByteArray bytes;
  };
  // Adds a file, or replaces the one of that path.
  void add(const std::string& path, QByteArray bytes);
  // Adds the file at `from` read now; the reason when it cannot be read.
  std::optional<std::string> addCopy(const std::string& path, const QString& from);
  // Adds every file under `dir` (links not followed) by its path inside it; the first failure.
  std::optional<std::string> addFolder(const QString& dir);
  bool has(const std::string& path) const;
  const std::vector<File>& files() const { return files_; }

 private:
  std::vector<File> files_;
};

// The file the web edition writes into every site folder it makes: a folder holding it is one
// it may replace.
inline constexpr const char* kSiteMarker = ".tolvenar-web-edition";

// Whether `dir` may take a site: missing, empty, or a site written before (or anything, with
// `force`); never a symbolic link or a file. The reason when not.
std::optional<std::string> checkSiteTarget(const QString& dir, bool force);

// Writes the site into a new folder beside `dir`, each file synced to disk, with the marker
// last, then puts it in the place of `dir` in one rename, and removes the old site. A failure,
// or a termination signal meanwhile, removes the new folder and leaves `dir` as it was. The
// reason on failure, naming the file.
std::optional<std::string> writeSite(const QString& dir, const SiteFiles& files, bool force);

}  // namespace tools::web
