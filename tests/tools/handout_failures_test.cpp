// The handout tool when its write cannot succeed: the file already at the target keeps every
// byte, no partial or temporary file is left beside it, one line on stderr names the file and
// the reason, and the status is not 0. Also a SIGTERM at any moment of a run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fixtures/handout_fixture.h"

namespace {

using handout_test::Outcome;

QByteArray randomBytes(int n) {
  QByteArray b(n, '\0');
  for (char& c : b) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
  return b;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList listing(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Where a case writes: the target, the folder it lies in, and how the tool is run there.
struct Setting {
  QString target, folder;
  QString skip;         // why the case cannot run here; empty when it can
  bool asNobody = false;  // run without root's right to write anywhere
  std::function<void()> undo;
};

struct Failure {
  const char* name;
  std::function<Setting(const QString& dir)> set;
  QStringList args;     // after the volume and -o TARGET
  int status;
  const char* reason;   // in the message
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

const QByteArray kOld = randomBytes(100000);

Setting oldFileIn(const QString& folder, const QString& name = "old.pdf") {
  QDir().mkpath(folder);
  writeFile(folder + "/" + name, kOld);
  return {folder + "/" + name, folder, {}, false, {}};
}

const Failure kFailures[] = {
    {"FullDisk",
     [](const QString& dir) {
       // A 200 kB file system cannot hold the 300 kB book.
       const QString mnt = dir + "/full";
       QDir().mkpath(mnt);
       if (geteuid() != 0) return Setting{{}, {}, "a small file system needs root to mount (run as root)", false, {}};
       if (mount("tmpfs", mnt.toLocal8Bit().constData(), "tmpfs", 0, "size=200k") != 0)
         return Setting{{}, {}, QString("mount -t tmpfs -o size=200k failed: ") + strerror(errno), false, {}};
       Setting s = oldFileIn(mnt);
       s.undo = [mnt] { umount(mnt.toLocal8Bit().constData()); };
       return s;
     },
     {},
     1,
     "No space left on device"},
    {"DevFull", [](const QString&) { return Setting{"/dev/full", {}, {}, false, {}}; }, {}, 1, "No space left on device"},
    {"UnwritableFolder",
     [](const QString& dir) {
       Setting s = oldFileIn(dir + "/shut");
       QFile::setPermissions(s.target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther |
                                           QFile::ReadGroup | QFile::WriteGroup);
       QFile::setPermissions(s.folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                                           QFile::ReadGroup | QFile::ExeGroup);
       QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                      QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
       // Root writes into any folder: the tool then runs as nobody.
       s.asNobody = geteuid() == 0;
       return s;
     },
     {},
     1,
     "Permission denied"},
    {"MissingFolder",
     [](const QString& dir) {
       Setting s = oldFileIn(dir);
       s.target = dir + "/no such folder/old.pdf";
       return s;
     },
     {},
     1,
     "No such file or directory"},
    {"FolderAsTarget",
     [](const QString& dir) {
       Setting s = oldFileIn(dir + "/folder.pdf");
       s.target = s.folder;
       return s;
     },
     {},
     1,
     "folder"},
    {"HugeRange", [](const QString& dir) { return oldFileIn(dir); }, {"--pages", "1-2000000000"}, 2,
     "there is no page 2000000000 in the vandrel book (pages 1-24)"},
    {"OverflowingPage", [](const QString& dir) { return oldFileIn(dir); }, {"--pages", "4294967297"}, 2,
     "there is no page 4294967297 in the vandrel book (pages 1-24)"},
    {"MalformedList", [](const QString& dir) { return oldFileIn(dir); }, {"--pages", "1,,2"}, 2, "\"1,,2\""},
};

class HandoutFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(HandoutFailure, LeavesTheOldFileAndNoStrayFile) {
  const Failure& f = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const Setting s = f.set(dir.path());
  if (!s.skip.isEmpty()) GTEST_SKIP() << s.skip.toStdString();
  const QStringList before = s.folder.isEmpty() ? QStringList() : listing(s.folder);
  const QByteArray old = QFileInfo(s.target).isFile() ? readFile(s.target) : QByteArray();

  QStringList args{"vandrel", "-o", s.target};
  args << f.args;
  Outcome r;
  if (s.asNobody) {
    // A copy of the tool where nobody may run it: the build folder may lie where only root can go.
    const QString tool = dir.filePath("handout");
    ASSERT_TRUE(QFile::copy(HANDOUT_TOOL, tool));
    r = handout_test::run("setpriv", QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", tool} + args);
  } else {
    r = handout_test::handout(args);
  }
  if (s.undo) {
    // Read what the case left before the file system goes.
    const QStringList after = listing(s.folder);
    const QByteArray now = readFile(s.target);
    s.undo();
    EXPECT_EQ(after, before);
    EXPECT_EQ(now, old);
  } else {
    if (!s.folder.isEmpty()) {
      EXPECT_EQ(listing(s.folder), before);
    }
    if (!old.isEmpty()) {
      EXPECT_EQ(readFile(s.target), old) << "the old file was changed";
    }
  }
  EXPECT_EQ(r.status, f.status) << r.err.toStdString();
  const QStringList lines = r.err.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1) << r.err.toStdString();
  EXPECT_TRUE(lines.front().contains(f.reason)) << lines.front().toStdString();
  if (f.status == 1) {
    EXPECT_TRUE(lines.front().contains(s.target)) << lines.front().toStdString();
  }
  if (QString(s.target) == "/dev/full") {
    struct stat st{};
    ASSERT_EQ(stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "/dev/full is no longer the device";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HandoutFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// SIGTERM from the first moments of a run to its end: the target holds the old bytes or, when the
// run got to its end first, the whole new book; never a part, and nothing beside it. The moments
// run past the tool's time on this machine, so that some come while it writes.
TEST(HandoutSignal, TermAtAnyMomentLeavesOldOrWholeFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString target = dir.filePath("vandrel.pdf");
  int stopped = 0, finished = 0;
  for (int delayMs : {0, 5, 20, 50, 80, 120, 160, 200, 250, 300, 400, 600}) {
    ASSERT_TRUE(writeFile(target, kOld));
    QProcess p;
    p.start(HANDOUT_TOOL, {"vandrel", "-o", target});
    ASSERT_TRUE(p.waitForStarted());
    QThread::msleep(static_cast<unsigned long>(delayMs));  // the moment under test, not a wait
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(listing(dir.path()), QStringList{"vandrel.pdf"}) << "at " << delayMs << " ms";
    if (p.exitStatus() == QProcess::CrashExit) {
      // A signal that comes while the new file takes the old one's name waits until it has.
      const bool old = readFile(target) == kOld;
      if (old) ++stopped;
      EXPECT_TRUE(old || handout_test::pageCount(target) == 24) << "stopped at " << delayMs << " ms: neither book";
    } else {
      ++finished;
      EXPECT_EQ(p.exitCode(), 0) << "at " << delayMs << " ms";
      EXPECT_EQ(handout_test::pageCount(target), 24) << "at " << delayMs << " ms";
    }
  }
  EXPECT_GT(stopped, 0) << "no run was stopped halfway";
  std::cout << stopped << " runs stopped, " << finished << " ran to their end\n";
}

// A device that takes what is written is written to, not renamed over: a pipe gets the book.
TEST(HandoutOutput, WritesToAPipe) {
  QProcess p;
  p.start(HANDOUT_TOOL, {"lorvane", "--pages", "1-2", "-o", "/dev/stdout"});
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  QTemporaryDir dir;
  const QString copy = dir.filePath("piped.pdf");
  ASSERT_TRUE(writeFile(copy, p.readAllStandardOutput()));
  EXPECT_EQ(handout_test::pageCount(copy), 2);
}

// "-" is standard output: the book goes there, and no file named "-" is made.
TEST(HandoutOutput, WritesToStandardOutputForADash) {
  QTemporaryDir dir;
  QProcess p;
  p.setWorkingDirectory(dir.path());
  p.start(HANDOUT_TOOL, {"lorvane", "--pages", "1-2", "-o", "-"});
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QString copy = dir.filePath("piped.pdf");
  ASSERT_TRUE(writeFile(copy, p.readAllStandardOutput()));
  EXPECT_EQ(handout_test::pageCount(copy), 2);
  EXPECT_EQ(listing(dir.path()), QStringList{"piped.pdf"});
}

// A reader that closes the pipe before the book is through (here one that reads nothing) is a
// failure said in one line, never the end of the tool by SIGPIPE without a word.
TEST(HandoutOutput, SaysSoWhenThePipeIsClosedEarly) {
  for (const char* target : {"-", "/dev/stdout"}) {
    QProcess p;
    p.start("bash", {"-c", QString("'%1' vandrel -o %2 | true; echo \"status ${PIPESTATUS[0]}\"").arg(HANDOUT_TOOL, target)});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), "status 1\n") << target << ": " << err.toStdString();
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    EXPECT_TRUE(err.contains("the reader closed the pipe before the end")) << err.toStdString();
  }
}

// The target replaced whole keeps the permissions the file had.
TEST(HandoutOutput, ReplacesAFileKeepingItsPermissions) {
  QTemporaryDir dir;
  const QString target = dir.filePath("book.pdf");
  ASSERT_TRUE(writeFile(target, kOld));
  ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  const Outcome r = handout_test::handout({"lorvane", "--pages", "3", "--output=" + target});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(handout_test::pageCount(target), 1);
  const QFile::Permissions kept = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
  EXPECT_EQ(QFile::permissions(target) & 0x7077, kept);  // 0x0700 is what this user may do
  EXPECT_EQ(listing(dir.path()), QStringList{"book.pdf"});
}

}  // namespace
