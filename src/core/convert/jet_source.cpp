/*
 * Reads a Jet file through a separate helper program rather than in this process. Each ListTables
 * or OpenTable starts a fresh helper run with posix_spawn, passing "tables" or "rows", the path
 * and the table. It decodes the helper's stdout with jet_stream::Decoder and keeps its stderr as
 * warnings. Helper owns one run: the pid, both pipes, a read buffer and a silence limit after
 * which it kills the child. A stream that breaks off ends in Failed, which builds the error. A
 * complete stream ends in FinishHelper, which requires exit code 0. Start and Close end any
 * earlier run.
 */
#include "convert/jet_source.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <cerrno>
#include <cstring>

#include "convert/jet_stream.h"

// Declared here so that Start can copy the environment into the helper's.
extern char** environ;

namespace vudad {

namespace {
constexpr const char* kHelperName = "vudad-jet-reader";
constexpr size_t kChunk = 256 * 1024;
// Only the last 64 KiB of the helper's stderr are kept.
constexpr qsizetype kMaxWarningBytes = 64 * 1024;

QString ProgramDir() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  // Without a QCoreApplication, the executable's own path is taken from the /proc/self/exe link.
  return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}
}  // namespace

// Tries the helper beside this program first, then the build path. An empty result makes Start
// fail with the not-found message.
QString JetReaderProgram() {
  const QString beside = ProgramDir() + '/' + QLatin1String(kHelperName);
  if (QFileInfo(beside).isExecutable()) return beside;
#ifdef VUDAD_JET_READER_BUILD_PATH
  const QString built = QStringLiteral(VUDAD_JET_READER_BUILD_PATH);
  if (QFileInfo(built).isExecutable()) return built;
#endif
  return QString();
}

// One run of the helper: its pid, the pipes of its stdout and stderr, and a buffered reader of
// stdout that waits at most the silence limit for every piece.
class JetSource::Helper : public jet_stream::ByteInput {
 public:
  ~Helper() override { Stop(); }

  bool Start(const QString& program, const QStringList& args, QString& error) {
    int out[2], err[2];
    // With O_CLOEXEC these pipe ends do not stay open in other children. The dup2 copies in the
    // child lose that flag, so the helper keeps its stdout and stderr.
    if (pipe2(out, O_CLOEXEC) != 0) return SpawnError(error);
    if (pipe2(err, O_CLOEXEC) != 0) {
      ::close(out[0]);
      ::close(out[1]);
      return SpawnError(error);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<QByteArray> argBytes{QFile::encodeName(program)};
    for (const QString& a : args) argBytes.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& a : argBytes) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The Jet library's switches are left out of the helper's environment.
    std::vector<char*> envp;
    // Every variable starting with "MDB" is dropped, such as MDBICONV or MDBOPTS.
    for (char** e = environ; e && *e; ++e)
      if (std::strncmp(*e, "MDB", 3) != 0) envp.push_back(*e);
    envp.push_back(nullptr);

    // posix_spawn returns its error code rather than setting errno, hence errno = rc below.
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    if (rc != 0) {
      pid_ = -1;
      ::close(out[0]);
      ::close(err[0]);
      errno = rc;
      return SpawnError(error);
    }
    out_ = out[0];
    err_ = err[0];
    return true;
  }

  bool Read(char* data, size_t n) override {
    // Already consumed bytes are erased before each Fill. If the stream ends short of n bytes,
    // false is returned and nothing is consumed.
    while (size_t(buffer_.size()) - pos_ < n) {
      if (pos_ > 0) {
        buffer_.erase(0, pos_);
        pos_ = 0;
      }
      if (!Fill()) return false;
    }
    std::memcpy(data, buffer_.data() + pos_, n);
    pos_ += n;
    return true;
  }

  // Waits for the helper to end (after its stream ended), reading what it still writes to
  // stderr. True when it exited with code 0.
  bool Wait() {
    while (err_ >= 0) DrainErr(true);
    return Reap(false) && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
  }

  // Gives a helper whose stream ended a moment to exit by itself, so that its own end (a crash,
  // the memory limit) and not our stop is what is reported.
  void Settle() {
    // Polls up to 200 times 10 ms, about two seconds, without blocking.
    for (int i = 0; i < 200 && pid_ > 0 && !Reap(true); ++i) ::usleep(10000);
  }

  void Stop() {
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
    out_ = err_ = -1;
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      Reap(false);
    }
  }

  // Start overwrites this default with the JetSource's own limit.
  int silenceMs = 15000;
  bool timedOut = false;
  bool exited() const { return reaped_; }
  int status() const { return status_; }
  QByteArray warnings;

 private:
  static bool SpawnError(QString& error) {
    error = QStringLiteral("De hulptoepassing %1 kon niet worden gestart: %2")
                .arg(QLatin1String(kHelperName), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }

  // Reads more of stdout into the buffer; false at its end, on a read error or when the helper
  // stayed silent too long (then it is stopped).
  bool Fill() {
    if (out_ < 0) return false;
    QElapsedTimer silence;
    silence.start();
    for (;;) {
      pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
      // Silence is measured from the start of this Fill, so stderr output does not reset it.
      const int left = silenceMs - int(silence.elapsed());
      if (left <= 0) {
        timedOut = true;
        Stop();
        return false;
      }
      const int r = ::poll(fds, err_ >= 0 ? 2 : 1, left);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return false;
      // With nothing ready, the loop goes round again and then finds no time left.
      if (r == 0) continue;
      // Stderr is read while waiting for stdout, so a full stderr pipe cannot stall the helper.
      if (err_ >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) DrainErr(false);
      if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        const size_t at = buffer_.size();
        buffer_.resize(at + kChunk);
        const ssize_t got = ::read(out_, buffer_.data() + at, kChunk);
        buffer_.resize(at + size_t(got > 0 ? got : 0));
        if (got > 0) return true;
        if (got < 0 && errno == EINTR) continue;
        ::close(out_);
        out_ = -1;
        return false;
      }
    }
  }

  void DrainErr(bool block) {
    if (err_ < 0) return;
    char chunk[4096];
    if (block) {
      pollfd fd = {err_, POLLIN, 0};
      // A blocking drain waits up to the silence limit for each piece. A timeout or poll error
      // closes stderr, which ends Wait's loop.
      if (::poll(&fd, 1, silenceMs) <= 0) {
        ::close(err_);
        err_ = -1;
        return;
      }
    }
    const ssize_t got = ::read(err_, chunk, sizeof chunk);
    if (got > 0) {
      warnings.append(chunk, got);
      if (warnings.size() > kMaxWarningBytes) warnings = warnings.right(kMaxWarningBytes);
    } else if (!(got < 0 && errno == EINTR)) {
      ::close(err_);
      err_ = -1;
    }
  }

  bool Reap(bool noHang) {
    // A helper that was already reaped, or never started, gives the stored result.
    if (pid_ <= 0) return reaped_;
    for (;;) {
      // With WNOHANG a running helper makes waitpid return 0, so reaped_ stays false.
      const pid_t r = ::waitpid(pid_, &status_, noHang ? WNOHANG : 0);
      if (r < 0 && errno == EINTR) continue;
      if (r == pid_) {
        reaped_ = true;
        pid_ = -1;
      }
      return reaped_;
    }
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  int status_ = 0;
  bool reaped_ = false;
  std::string buffer_;
  size_t pos_ = 0;
};

JetSource::JetSource(const QString& path, const QString& helper)
    : path_(QFileInfo(path).absoluteFilePath()), helper_(helper.isEmpty() ? JetReaderProgram() : helper) {}

JetSource::~JetSource() { Close(); }

void JetSource::Close() {
  in_.reset();
  if (run_) {
    run_->Stop();
    // The warnings outlive the run and stay readable through helperWarnings.
    warnings_ = QString::fromLocal8Bit(run_->warnings).split('\n', Qt::SkipEmptyParts);
  }
  run_.reset();
}

bool JetSource::Start(const QStringList& args) {
  Close();
  error_.clear();
  if (!QFileInfo(path_).isFile()) {
    error_ = QStringLiteral("Het bestand bestaat niet: ") + path_;
    return false;
  }
  // The signature check runs before a helper is spawned.
  if (DetectJetFile(path_) == JetKind::None) {
    error_ = NotJetFileMessage(path_);
    return false;
  }
  if (helper_.isEmpty()) {
    error_ = QStringLiteral("De hulptoepassing %1 werd niet gevonden.").arg(QLatin1String(kHelperName));
    return false;
  }
  run_ = std::make_unique<Helper>();
  run_->silenceMs = silenceMs_;
  QString error;
  if (!run_->Start(helper_, args, error)) {
    run_.reset();
    error_ = error;
    return false;
  }
  in_ = std::make_unique<jet_stream::Decoder>(*run_);
  return true;
}

bool JetSource::Failed() {
  // The helper's own message stands when it sent one; anything else means the file made the
  // Jet library fail.
  QString detail;
  if (run_) {
    // timedOut is taken before Stop. A helper that timed out is already killed, so it is not given
    // time to settle.
    const bool timedOut = run_->timedOut;
    if (!timedOut) run_->Settle();
    run_->Stop();
    if (timedOut)
      detail = QStringLiteral("Het lezen bleef %1 seconden stilstaan.").arg(silenceMs_ / 1000);
    else if (error_.isEmpty() && run_->exited() && WIFSIGNALED(run_->status()))
      detail = QStringLiteral("Het lezen werd afgebroken (signaal %1).").arg(WTERMSIG(run_->status()));
    warnings_ = QString::fromLocal8Bit(run_->warnings).split('\n', Qt::SkipEmptyParts);
  }
  if (error_.isEmpty()) {
    error_ = DamagedJetFileMessage(path_);
    if (!detail.isEmpty()) error_ += QStringLiteral("\r\n") + detail;
  }
  in_.reset();
  run_.reset();
  return false;
}

bool JetSource::FinishHelper() {
  const bool ok = run_->Wait();
  warnings_ = QString::fromLocal8Bit(run_->warnings).split('\n', Qt::SkipEmptyParts);
  if (!ok) {
    // Clearing error_ makes Failed build the damaged-file message.
    error_.clear();
    return Failed();
  }
  in_.reset();
  run_.reset();
  return true;
}

bool JetSource::ListTables(QStringList& names) {
  names.clear();
  if (!Start({QStringLiteral("tables"), path_})) return false;
  jet_stream::Decoder& in = *in_;
  if (!in.ReadMagic() || !in.ReadTables(kind_, names)) {
    // The helper's own message is kept. Otherwise error_ stays empty, and Failed fills in the
    // damaged-file message.
    error_ = in.helperError() ? in.error() : QString();
    names.clear();
    return Failed();
  }
  return FinishHelper();
}

bool JetSource::OpenTable(const QString& table, std::vector<SourceColumn>& columns,
                          long long& declaredRows) {
  columns.clear();
  declaredRows = -1;
  if (!Start({QStringLiteral("rows"), path_, table})) return false;
  jet_stream::Decoder& in = *in_;
  if (!in.ReadMagic() || !in.ReadTableHead(columns, declaredRows)) {
    error_ = in.helperError() ? in.error() : QString();
    columns.clear();
    return Failed();
  }
  // The helper keeps running; NextRow reads the rows from its stream.
  return true;
}

bool JetSource::NextRow(std::vector<SourceValue>& row) {
  error_.clear();
  // After the end or a failure there is no run, so further calls return false.
  if (!run_ || !in_) return false;
  jet_stream::Decoder& in = *in_;
  if (in.ReadRow(row)) return true;
  if (!in.error().isEmpty()) {
    error_ = in.helperError() ? in.error() : QString();
    return Failed();
  }
  // The end of the table: the helper must also end well, or the rows cannot be trusted.
  FinishHelper();
  return false;
}

}  // namespace vudad
