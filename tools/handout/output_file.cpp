#include "tools/handout/output_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

#include "tools/held_signals.h"

namespace handout {

namespace {

// All of `bytes`: a disk that is nearly full takes part of a write, and says why only when
// asked for the rest.
bool writeAll(QFileDevice& file, const QByteArray& bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

// What a write that failed on a closed pipe says, in the words a reader of the message knows.
const char* const kPipeClosed = "the reader closed the pipe before the end";

std::optional<QString> writeDirectly(const QString& path, const QByteArray& bytes) {
  std::signal(SIGPIPE, SIG_IGN);  // a pipe closed early is a failure to report, as on standard output
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
  errno = 0;
  if (!writeAll(file, bytes)) return errno == EPIPE ? QString::fromLatin1(kPipeClosed) : file.errorString();
  file.close();
  if (file.error() != QFileDevice::NoError) return file.errorString();
  return std::nullopt;
}

}  // namespace

std::optional<QString> writeToStandardOutput(const QByteArray& bytes) {
  std::signal(SIGPIPE, SIG_IGN);
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EPIPE) return QString::fromLatin1(kPipeClosed);
    if (n <= 0) return QString::fromLocal8Bit(std::strerror(errno));
    done += n;
  }
  return std::nullopt;
}

std::optional<QString> writeWhole(const QString& path, const QByteArray& bytes) {
  const QFileInfo target(path);
  if (target.isDir()) return QStringLiteral("it is a folder");
  if (target.exists() && !target.isFile()) return writeDirectly(path, bytes);

  const tools::HeldSignals held;
  QSaveFile file(path);
  // Unbuffered, so that a write the disk refuses fails at once with the system's reason.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
  if (!writeAll(file, bytes)) {
    const QString reason = file.errorString();  // before cancelling says it was cancelled
    file.cancelWriting();
    return reason;
  }
  if (held.arrived()) {
    file.cancelWriting();
    return QStringLiteral("stopped by a signal");
  }
  // The temporary file is flushed and synced to disk before it takes the target's name; when
  // that fails, QSaveFile removes it.
  if (!file.commit()) return file.errorString();
  return std::nullopt;
}

}  // namespace handout
