// The real mirelo-ani killed (SIGKILL) at many moments of `extract` and `render` into an existing folder:
// the folder is always the whole old one or the whole new one, and the next run leaves nothing of ours
// beside it.

#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QProcess>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "cli_test_support.h"

namespace mirelo::cli::testing {
namespace {

namespace fs = std::filesystem;

// Every entry under `dir` with its bytes, "<folder>" for a folder.
std::map<std::string, std::string> Tree(const QString& dir) {
  std::map<std::string, std::string> tree;
  const fs::path root = QFile::encodeName(dir).toStdString();
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(e.path(), root).string();
    if (e.is_directory()) {
      tree[name] = "<folder>";
    } else {
      const Bytes b = ReadBytes(QFile::decodeName(QByteArray::fromStdString(e.path().string())));
      tree[name] = std::string(b.begin(), b.end());
    }
  }
  return tree;
}

struct KilledCommand {
  const char* name;
  const char* command;
  const char* input;      // made by the fixture in the scratch folder
  const char* firstFile;  // one of the files it writes, present in the old folder with other bytes
  bool slash;             // -o names the folder with a trailing '/'
};
void PrintTo(const KilledCommand& c, std::ostream* os) { *os << c.name; }

class Killed : public CliTest, public ::testing::WithParamInterface<KilledCommand> {
 protected:
  void SetUp() override {
    // Twenty large pictures that move: enough files and frames that kills land while they are written.
    QJsonArray slots;
    for (int n = 1; n <= 20; ++n) {
      WriteBmp(QStringLiteral("p%1.bmp").arg(n), 200 + n, 100 + n);
      slots.push_back(QJsonObject{{QStringLiteral("slot"), n},
                                  {QStringLiteral("picture"), QStringLiteral("p%1.bmp").arg(n)},
                                  {QStringLiteral("start"), QJsonArray{0, 0}},
                                  {QStringLiteral("end"), QJsonArray{n % 2 ? 4 : 0, n % 2 ? 0 : 4}},
                                  {QStringLiteral("step"), QJsonArray{1, 1}}});
    }
    WriteDescription({{QStringLiteral("model"), QStringLiteral("K10")},
                      {QStringLiteral("times"), 1},
                      {QStringLiteral("slots"), slots}});
    ASSERT_EQ(RunCli({QStringLiteral("build"), Path(QStringLiteral("d.json")), QStringLiteral("-o"),
                      Path(QStringLiteral("in.ani"))})
                  .Code,
              0);
    QDir().mkpath(Path(QStringLiteral("disk")));
  }

  QStringList Args(const QString& out) const {
    const KilledCommand& c = GetParam();
    return {QString::fromUtf8(c.command), Path(QString::fromUtf8(c.input)), QStringLiteral("-o"),
            c.slash ? out + u'/' : out};
  }
  // An old output folder: an old namesake of a file the command writes, and a file of the user's.
  void MakeOld(const QString& out) const {
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    WriteBytes(out + u'/' + QString::fromUtf8(GetParam().firstFile), Bytes(300, 'o'));
    WriteBytes(out + QStringLiteral("/notes.txt"), Bytes(10, 'n'));
  }
  // The names beside the output that are not the output itself.
  QStringList Beside() const {
    QStringList names = QDir(Path(QStringLiteral("disk")))
                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("out"));
    return names;
  }
};

TEST_P(Killed, killedAtManyMoments_folderIsWhollyOldOrNew_andTheNextRunLeavesNoDebris) {
  // What a whole run makes of the old folder, and how long it takes.
  const QString reference = Path(QStringLiteral("disk/reference"));
  MakeOld(reference);
  QElapsedTimer timer;
  timer.start();
  const CliResult whole = RunBinary(Args(reference));
  const qint64 wholeNs = timer.nsecsElapsed();
  ASSERT_EQ(whole.Code, 0) << whole.Err;
  const auto newTree = Tree(reference);
  QDir(reference).removeRecursively();

  const QString out = Path(QStringLiteral("disk/out"));
  MakeOld(out);
  const auto oldTree = Tree(out);
  ASSERT_NE(oldTree, newTree);

  // Kills spread over the whole run and as long again, for a run slowed by a busy machine.
  constexpr int kKills = 40;
  int oldSeen = 0;
  int newSeen = 0;
  for (int k = 0; k < kKills; ++k) {
    QProcess process;
    process.start(QStringLiteral(MIRELO_ANI_BINARY), Args(out));
    ASSERT_TRUE(process.waitForStarted());
    std::this_thread::sleep_for(std::chrono::nanoseconds(2 * wholeNs * k / kKills));
    ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
    ASSERT_TRUE(process.waitForFinished(10000));
    const auto tree = Tree(out);
    if (tree == newTree) {
      ++newSeen;
      MakeOld(out);  // the next kill replaces an old folder again
    } else {
      ++oldSeen;
      ASSERT_EQ(tree, oldTree) << "killed after " << 2 * wholeNs * k / kKills / 1000 << " us: neither old nor new";
    }
  }
  std::printf("%d kills left the old folder, %d the new one; debris beside it: %s\n", oldSeen, newSeen,
              Beside().join(u' ').toUtf8().constData());

  const CliResult next = RunBinary(Args(out));
  ASSERT_EQ(next.Code, 0) << next.Err;
  EXPECT_EQ(Tree(out), newTree);
  EXPECT_EQ(Beside(), QStringList()) << "left by the killed runs, or by this one";
}

INSTANTIATE_TEST_SUITE_P(Commands, Killed,
                         ::testing::Values(KilledCommand{"extract", "extract", "in.ani", "picture01.bmp", false},
                                           KilledCommand{"renderFrames", "render", "d.json", "frame-00001.png", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mirelo::cli::testing
