#include "tools/web_edition/site_output.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/held_signals.h"

namespace tools::web {

void SiteFiles::add(const std::string& path, QByteArray bytes) {
  for (File& f : files_)
    if (f.path == path) {
      f.bytes = std::move(bytes);
      return;
    }
  files_.push_back({path, std::move(bytes)});
}

std::optional<std::string> SiteFiles::addCopy(const std::string& path, const QString& from) {
  QFile f(from);
  if (!f.open(QIODevice::ReadOnly)) return f.errorString().toStdString();
  add(path, f.readAll());
  if (f.error() != QFileDevice::NoError) return f.errorString().toStdString();
  return std::nullopt;
}

std::optional<std::string> SiteFiles::addFolder(const QString& dir) {
  namespace fs = std::filesystem;
  const fs::path root(dir.toStdString());
  std::error_code ec;
  std::vector<fs::path> found;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && !it->is_symlink()) found.push_back(it->path());
  if (ec) return root.string() + ": " + ec.message();
  std::sort(found.begin(), found.end());
  for (const fs::path& file : found)
    if (auto failed = addCopy(file.lexically_relative(root).generic_string(), QString::fromStdString(file.string())))
      return file.string() + ": " + *failed;
  return std::nullopt;
}

bool SiteFiles::has(const std::string& path) const {
  return std::any_of(files_.begin(), files_.end(), [&](const File& f) { return f.path == path; });
}

namespace {

namespace fs = std::filesystem;

std::string reason(int error) { return std::strerror(error); }

// The folder's entries (its own names, not followed), the marker left out.
std::vector<std::string> entriesOf(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
    if (e.path().filename() != kSiteMarker) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool holdsMarker(const fs::path& dir) {
  struct stat st {};
  return lstat((dir / kSiteMarker).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Syncs a file or folder to disk: a rename is only as durable as what it names.
bool synced(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  close(fd);
  return ok;
}

// Writes one file of the new site, in a folder made by this run: a new file, never through a
// link (there is none to meet, but a link would be refused rather than followed).
std::optional<std::string> writeOne(const fs::path& root, const SiteFiles::File& file) {
  const fs::path target = root / file.path;
  for (fs::path dir = root; const fs::path& part : fs::path(file.path).parent_path()) {
    dir /= part;
    if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return reason(errno);
  }
  const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return reason(errno);
  for (qsizetype done = 0; done < file.bytes.size();) {
    const ssize_t n = write(fd, file.bytes.constData() + done, static_cast<size_t>(file.bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : ENOSPC;
      close(fd);
      return reason(error);
    }
    done += n;
  }
  const bool ok = fsync(fd) == 0;
  const int error = errno;
  if (close(fd) != 0 || !ok) return reason(ok ? errno : error);
  return std::nullopt;
}

// A hidden name beside `dir`, unique to this run, that never looks like a site.
std::optional<fs::path> newFolderBeside(const fs::path& dir, const char* kind) {
  std::string pattern = (dir.parent_path() / ("." + dir.filename().string() + "." + kind + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return std::nullopt;
  return fs::path(pattern);
}

}  // namespace

std::optional<std::string> checkSiteTarget(const QString& dirName, bool force) {
  const fs::path dir = fs::absolute(fs::path(dirName.toStdString())).lexically_normal();
  struct stat st {};
  if (lstat(dir.c_str(), &st) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return reason(errno);
  }
  if (S_ISLNK(st.st_mode)) return std::string("it is a symbolic link; name the folder it leads to");
  if (!S_ISDIR(st.st_mode)) return std::string("it is not a folder");
  if (force || holdsMarker(dir)) return std::nullopt;
  const std::vector<std::string> names = entriesOf(dir);
  if (names.empty()) return std::nullopt;
  std::string list;
  for (std::size_t i = 0; i < names.size() && i < 3; ++i) list += (i ? ", " : "") + names[i];
  if (names.size() > 3) list += ", ...";
  return "it holds files the web edition did not write (" + list + "); --force replaces the folder and all in it";
}

std::optional<std::string> writeSite(const QString& dirName, const SiteFiles& files, bool force) {
  if (auto refused = checkSiteTarget(dirName, force)) return refused;
  fs::path dir = fs::absolute(fs::path(dirName.toStdString())).lexically_normal();
  if (dir.filename().empty()) dir = dir.parent_path();
  std::error_code ec;
  fs::create_directories(dir.parent_path(), ec);
  if (ec) return dir.parent_path().string() + ": " + ec.message();

  const HeldSignals held;
  const auto fresh = newFolderBeside(dir, "partial");
  if (!fresh) return dir.parent_path().string() + ": " + reason(errno);
  chmod(fresh->c_str(), 0755);
  const auto giveUp = [&](std::string why) {
    fs::remove_all(*fresh, ec);
    return std::optional<std::string>(std::move(why));
  };
  for (const SiteFiles::File& file : files.files())
    if (auto failed = writeOne(*fresh, file)) return giveUp((dir / file.path).string() + ": " + *failed);
  if (auto failed = writeOne(*fresh, {kSiteMarker, "written by the web edition; the folder may be replaced by its next run\n"}))
    return giveUp((dir / kSiteMarker).string() + ": " + *failed);
  if (!synced(fresh->string())) return giveUp(dir.string() + ": " + reason(errno));
  if (held.arrived()) return giveUp(dir.string() + ": stopped by a signal");

  // One rename puts the whole new site in place: the old one (if any) changes places with it
  // at once, so the target is always one site or the other, then the old one goes.
  if (rename(fresh->c_str(), dir.c_str()) != 0) {
    if (errno != EEXIST && errno != ENOTEMPTY) return giveUp(dir.string() + ": " + reason(errno));
    if (renameat2(AT_FDCWD, fresh->c_str(), AT_FDCWD, dir.c_str(), RENAME_EXCHANGE) != 0) {
      // A file system without the exchange: the old site steps aside first, for a moment
      // leaving no site rather than a mixed one.
      const auto aside = newFolderBeside(dir, "old");
      if (!aside || rmdir(aside->c_str()) != 0 || rename(dir.c_str(), aside->c_str()) != 0)
        return giveUp(dir.string() + ": " + reason(errno));
      if (rename(fresh->c_str(), dir.c_str()) != 0) {
        const int error = errno;
        rename(aside->c_str(), dir.c_str());
        return giveUp(dir.string() + ": " + reason(error));
      }
      fs::remove_all(*aside, ec);
    } else {
      fs::remove_all(*fresh, ec);  // the old site, now under the new folder's name
    }
  }
  synced(dir.parent_path().string());
  return std::nullopt;
}

}  // namespace tools::web
