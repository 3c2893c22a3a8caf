// vudad-jet-reader: reads a Jet (MS Access) file for the program, in a process of its own, so
// that a damaged file that makes the Jet library crash, loop or grab memory costs nothing but
// this process. The program starts it; a person never needs to.
//
//   vudad-jet-reader tables FILE          the kind of file and its ordinary tables
//   vudad-jet-reader rows FILE TABLE      the columns and rows of one table
//
// Writes the stream of convert/jet_stream.h to stdout; exit code 0 when it ended normally.
#include <sys/resource.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "convert/jet_file.h"
#include "convert/jet_stream.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VUDAD_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define VUDAD_SANITIZED 1
#endif
#endif
#ifndef VUDAD_SANITIZED
#define VUDAD_SANITIZED 0
#endif

namespace {

constexpr size_t kFlushAt = 256 * 1024;

void Limit() {
  struct rlimit none = {0, 0};
  setrlimit(RLIMIT_CORE, &none);
#if !VUDAD_SANITIZED
  // What the Jet library may use: enough for any value of a sound file, far less than the
  // machine. A sanitizer reserves terabytes of shadow memory up front, so under one the cap
  // would stop the process before main.
  constexpr rlim_t kAddressSpace = rlim_t(1024) * 1024 * 1024;
  struct rlimit space = {kAddressSpace, kAddressSpace};
  setrlimit(RLIMIT_AS, &space);
#endif
  // The library's switches come from the environment; the program sets none.
  unsetenv("MDBOPTS");
  unsetenv("MDBICONV");
  unsetenv("MDB_JET3_CHARSET");
  unsetenv("MDBPATH");
  std::signal(SIGPIPE, SIG_IGN);
}

bool WriteAll(std::string& buffer) {
  size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, buffer.data() + done, buffer.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  buffer.clear();
  return true;
}

int Finish(vudad::jet_stream::Encoder& out, const QString& error) {
  out.Error(error);
  WriteAll(out.buffer());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Limit();
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (!((mode == "tables" && argc == 3) || (mode == "rows" && argc == 4))) {
    std::fprintf(stderr, "gebruik: vudad-jet-reader tables FILE | rows FILE TABLE\n");
    return 2;
  }
  vudad::jet_stream::Encoder out;
  out.Magic();
  vudad::JetFile file;
  if (!file.Open(QFile::decodeName(argv[2]))) return Finish(out, file.error());
  if (mode == "tables") {
    QStringList names;
    if (!file.ListTables(names)) return Finish(out, file.error());
    out.Tables(file.kind(), names);
    return WriteAll(out.buffer()) ? 0 : 1;
  }
  std::vector<vudad::SourceColumn> columns;
  long long declared = -1;
  if (!file.OpenTable(QString::fromUtf8(argv[3]), columns, declared)) return Finish(out, file.error());
  out.TableHead(columns, declared);
  std::vector<vudad::SourceValue> row;
  while (file.NextRow(row)) {
    out.Row(row);
    if (out.buffer().size() >= kFlushAt && !WriteAll(out.buffer())) return 1;
  }
  if (!file.error().isEmpty()) return Finish(out, file.error());
  out.End();
  return WriteAll(out.buffer()) ? 0 : 1;
}
