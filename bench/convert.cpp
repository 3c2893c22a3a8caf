// bench_convert: how fast an index database is taken over into a new file of ours.
//
//   bench_convert [--aktes N] [--dir DIR] [--repeat R] [--jet-repeat J]
//
// Generates a database of N aktes (default 2,000,000) with their side rows (remarks, sources,
// witnesses, earlier partners, corrections) and the catalogs, turns it into a file of version 4
// (the header and the narrow akte numbers of that version, as a Jet file of ours holds them, so
// that the conversion also re-encodes them), reads every row of it into memory,
// and then measures, each R times (default 2, the best kept, as the machine is shared):
//   1. the conversion fed through the row-source interface from the generated file (reading
//      it, checking, copying, upgrading, counting, renaming into place);
//   2. the conversion fed through the row-source interface from the rows in memory;
//   3. our bulk insert of the same rows from memory into a new database, in one transaction:
//      the engine alone, what the target asks the conversion to reach at least half of;
//   4. the same rows through the Jet helper's stream (encoded and decoded, without the pipe):
//      what reading a Jet file in a helper process adds per row.
// Then the reading side: every table of the Jet 4 test file and of the Jet 3 test file, read J
// times (default 20) in this process and through the helper process.
// Prints wall-clock and processor seconds, rows and aktes per second, and the ratios to 3.
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "base/recording_port.h"
#include "convert/convert_database.h"
#include "convert/database_row_source.h"
#include "convert/jet_file.h"
#include "convert/jet_source.h"
#include "convert/jet_stream.h"
#include "generate_database.h"
#include "model/akte_number.h"
#include "model/tables.h"
#include "sql/bulk_insert.h"
#include "sql/database.h"
#include "sql/name_variants.h"
#include "sql/new_database.h"
#include "sql/schema_script.h"
#include "sql/write_unit.h"

using namespace vudad;

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024;
}

// Every row of every table, compactly: per value its kind and a 64-bit word (an integer, or the
// place and length of its bytes in the table's arena).
struct MemoryTable {
  QString name;
  std::vector<SourceColumn> columns;
  std::vector<SourceValue::Kind> kinds;
  std::vector<std::int64_t> words;
  std::string arena;
  size_t rows = 0;
};

constexpr int kLengthBits = 24;

struct MemoryDatabase {
  std::vector<MemoryTable> tables;
  size_t rows = 0;
  size_t aktes = 0;
};

bool Load(const QString& path, MemoryDatabase& out) {
  DatabaseRowSource source(path);
  QStringList names;
  if (!source.ListTables(names)) {
    std::fprintf(stderr, "the tables of %s could not be listed\n", qPrintable(path));
    return false;
  }
  std::vector<SourceValue> row;
  for (const QString& name : names) {
    // The tables of spellings are made by the generator; an old file never has them, and the
    // conversion makes its own.
    if (IsNameVariantTable(name)) continue;
    MemoryTable t;
    t.name = name;
    long long declared = 0;
    if (!source.OpenTable(name, t.columns, declared)) {
      std::fprintf(stderr, "table %s of %s could not be read\n", qPrintable(name), qPrintable(path));
      return false;
    }
    while (source.NextRow(row)) {
      for (const SourceValue& v : row) {
        t.kinds.push_back(v.kind);
        if (v.kind == SourceValue::Kind::Text || v.kind == SourceValue::Kind::Binary) {
          t.words.push_back(std::int64_t(t.arena.size()) << kLengthBits | std::int64_t(v.bytes.size()));
          t.arena += v.bytes;
        } else {
          t.words.push_back(v.integer);
        }
      }
      ++t.rows;
    }
    out.rows += t.rows;
    for (TDBTables k : {tblBSgeboorten, tblBShuwelijken, tblBSoverlijden, tblPRdopen, tblPRtrouwen, tblPRbegraven,
                        tblIMrouwbrieven, tblIMbidprenten})
      if (TableName(k) == name) out.aktes += t.rows;
    out.tables.push_back(std::move(t));
  }
  return true;
}

// The rows in memory as a row source: what a reader hands the conversion, without the reading.
class MemorySource : public RowSource {
 public:
  explicit MemorySource(const MemoryDatabase& db) : db_(db) {}
  bool ListTables(QStringList& names) override {
    names.clear();
    for (const MemoryTable& t : db_.tables) names << t.name;
    return true;
  }
  bool OpenTable(const QString& table, std::vector<SourceColumn>& columns, long long& declared) override {
    for (const MemoryTable& t : db_.tables)
      if (t.name == table) {
        table_ = &t;
        at_ = 0;
        columns = t.columns;
        declared = (long long)t.rows;
        return true;
      }
    return false;
  }
  bool NextRow(std::vector<SourceValue>& row) override {
    const size_t n = table_->columns.size();
    if (at_ >= table_->kinds.size()) return false;
    row.resize(n);
    for (size_t i = 0; i < n; ++i, ++at_) {
      SourceValue& v = row[i];
      v.kind = table_->kinds[at_];
      const std::int64_t w = table_->words[at_];
      if (v.kind == SourceValue::Kind::Text || v.kind == SourceValue::Kind::Binary)
        v.bytes.assign(table_->arena, size_t(w >> kLengthBits), size_t(w & ((1 << kLengthBits) - 1)));
      else
        v.integer = w;
    }
    return true;
  }
  QString error() const override { return QString(); }

 private:
  const MemoryDatabase& db_;
  const MemoryTable* table_ = nullptr;
  size_t at_ = 0;
};

// Bytes appended by the encoder and taken by the decoder; a row is only decoded when whole,
// as the encoder appends whole rows.
class StringInput : public jet_stream::ByteInput {
 public:
  void Append(const std::string& b) {
    if (at_ > (1 << 20)) {
      bytes_.erase(0, at_);
      at_ = 0;
    }
    bytes_ += b;
  }
  size_t Available() const { return bytes_.size() - at_; }
  bool Read(char* data, size_t n) override {
    if (Available() < n) return false;
    std::memcpy(data, bytes_.data() + at_, n);
    at_ += n;
    return true;
  }

 private:
  std::string bytes_;
  size_t at_ = 0;
};

// Makes the generated file one of version 4: its header says so and its akte numbers are packed
// in that version's narrow layout (year code in bits 21..29, prefix 15..20, number 3..14, letter
// 0..2). The generator's numbers stay below 4,096, which the narrow layout holds.
bool MakeVersion4(const QString& path, RecordingPort& port) {
  Database db;
  if (!db.connection().Open(path, false).ok()) return false;
  WriteUnit unit(port, db);
  if (!unit.ok()) return false;
  const QString narrow = QStringLiteral("(((%1 >> %2) & 511) << 21) | (((%1 >> %3) & 63) << 15) | (((%1 >> %4) & 4095) << 3) | (%1 & 7)");
  const std::pair<const char*, const char*> columns[] = {{"BSgeboorten", "gebAkteNr"}, {"BShuwelijken", "huwAkteNr"},
                                                         {"BSoverlijden", "ovlAkteNr"}, {"PRdopen", "dpnAkteNr"},
                                                         {"PRtrouwen", "trwAkteNr"},    {"PRbegraven", "begAkteNr"}};
  for (const auto& [t, c] : columns) {
    const QString table = QLatin1String(t), column = QLatin1String(c);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 <> 0")
                            .arg(table, column, narrow.arg(column).arg(kAkteYearShift).arg(kAktePrefixShift).arg(kAkteNumberShift));
    if (!db.connection().ExecNative(sql).ok()) return false;
  }
  if (!db.connection().ExecNative(QStringLiteral("UPDATE DBheader SET hdrNumber = 4 WHERE hdrType = 0")).ok()) return false;
  return unit.Commit(false).ok();
}

// The engine alone: a new database, and every row bound from memory into it in one transaction.
bool BulkInsertFromMemory(const MemoryDatabase& db, const QString& path, RecordingPort& port) {
  if (!CreateNewDatabase(port, path, 0).ok()) return false;
  Database target;
  if (!target.connection().Open(path, false).ok()) return false;
  Connection& c = target.connection();
  WriteUnit unit(port, target);
  if (!unit.ok()) return false;
  if (!c.ExecNative("DELETE FROM DBheader").ok() || !c.ExecNative("DELETE FROM DBCounters").ok()) return false;
  for (const MemoryTable& t : db.tables) {
    QStringList names;
    for (const SourceColumn& col : t.columns) names << col.name;
    BulkInsert ins(c, t.name, names);
    if (!ins.ok()) return false;
    const size_t n = t.columns.size();
    std::vector<std::string> buffers(n);
    for (size_t r = 0, at = 0; r < t.rows; ++r) {
      for (size_t i = 0; i < n; ++i, ++at) {
        const std::int64_t w = t.words[at];
        switch (t.kinds[at]) {
          case SourceValue::Kind::Null: ins.SetNull(int(i)); break;
          case SourceValue::Kind::Text:
            ins.SetStoredUtf8(int(i), t.arena.data() + (w >> kLengthBits), int(w & ((1 << kLengthBits) - 1)));
            break;
          case SourceValue::Kind::Binary:
            ins.SetBlob(int(i), QByteArray(t.arena.data() + (w >> kLengthBits), int(w & ((1 << kLengthBits) - 1))));
            break;
          case SourceValue::Kind::DateTime:
            buffers[i] = IsoDateTimeText(w).toStdString();
            ins.SetStoredUtf8(int(i), buffers[i].data(), int(buffers[i].size()));
            break;
          default: ins.SetInt(int(i), w); break;
        }
      }
      if (!ins.Insert()) return false;
    }
  }
  return unit.Commit(false).ok();
}

struct Timing {
  double wall = 1e300;
  double cpu = 0;
};

template <typename F>
Timing Best(int repeat, F&& run) {
  Timing best;
  for (int i = 0; i < repeat; ++i) {
    const double cpu0 = CpuSeconds();
    QElapsedTimer t;
    t.start();
    if (!run(i)) {
      std::fprintf(stderr, "run %d failed\n", i);
      std::exit(1);
    }
    const double wall = double(t.nsecsElapsed()) / 1e9;
    if (wall < best.wall) best = {wall, CpuSeconds() - cpu0};
  }
  return best;
}

void Print(const char* what, const Timing& t, const MemoryDatabase& db, const Timing* base) {
  std::printf("%-52s %8.2f s wall %8.2f s cpu %10.0f rows/s %9.0f aktes/s", what, t.wall, t.cpu, double(db.rows) / t.wall,
              double(db.aktes) / t.wall);
  if (base) std::printf("   %.2f x bulk insert", base->wall / t.wall);
  std::printf("\n");
}

void ReadJet(const QString& file, int repeat) {
  const QString name = QFileInfo(file).fileName();
  for (int helper = 0; helper < 2; ++helper) {
    long long rows = 0, values = 0;
    int tables = 0;
    const Timing t = Best(repeat, [&](int) {
      std::unique_ptr<RowSource> source;
      if (helper) {
        source = std::make_unique<JetSource>(file);
      } else {
        auto f = std::make_unique<JetFile>();
        if (!f->Open(file)) return false;
        source = std::move(f);
      }
      QStringList names;
      if (!source->ListTables(names)) return false;
      rows = values = 0;
      tables = int(names.size());
      std::vector<SourceColumn> columns;
      std::vector<SourceValue> row;
      for (const QString& n : names) {
        long long declared = 0;
        if (!source->OpenTable(n, columns, declared)) return false;
        while (source->NextRow(row)) {
          ++rows;
          values += (long long)row.size();
        }
        if (!source->error().isEmpty()) return false;
      }
      return true;
    });
    std::printf("reading %-22s %-15s %2d tables %6lld rows %7lld values %8.4f s %10.0f rows/s %11.0f values/s\n",
                qPrintable(name), helper ? "helper process" : "in process", tables, rows, values, t.wall,
                double(rows) / t.wall, double(values) / t.wall);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  qint64 aktes = 2000000;
  int repeat = 2, jetRepeat = 20;
  QString dir;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == "--aktes") aktes = args[i + 1].toLongLong();
    else if (args[i] == "--dir") dir = args[i + 1];
    else if (args[i] == "--repeat") repeat = args[i + 1].toInt();
    else if (args[i] == "--jet-repeat") jetRepeat = args[i + 1].toInt();
  }
  QTemporaryDir temp(dir.isEmpty() ? QDir::tempPath() + "/bench_convert-XXXXXX" : dir + "/bench_convert-XXXXXX");
  if (!temp.isValid()) return 1;
  RecordingPort port;

  bench::GeneratorSizes sizes;
  sizes.aktes = aktes;
  sizes.sideRows = true;
  const QString source = temp.filePath("bron.mdb");
  QElapsedTimer gen;
  gen.start();
  if (bench::GenerateDatabase(source, sizes, port) != 0) {
    std::fprintf(stderr, "%s\n", qPrintable(port.texts().join('\n')));
    return 1;
  }
  if (!MakeVersion4(source, port)) {
    std::fprintf(stderr, "the generated file could not be made one of version 4\n%s\n", qPrintable(port.texts().join('\n')));
    return 1;
  }
  MemoryDatabase memory;
  if (!Load(source, memory)) return 1;
  std::printf("generated %lld aktes, %zu rows in all (%.1f MB file) in %.1f s; rows in memory: %zu tables\n",
              (long long)memory.aktes, memory.rows, double(QFileInfo(source).size()) / 1e6, gen.elapsed() / 1000.0,
              memory.tables.size());

  int n = 0;
  auto next = [&] { return temp.filePath(QStringLiteral("uit%1.mdb").arg(++n)); };
  auto done = [](const QString& p) { QFile::remove(p); };
  const Timing bulk = Best(repeat, [&](int) {
    const QString p = next();
    RecordingPort quiet;
    const bool ok = BulkInsertFromMemory(memory, p, quiet);
    done(p);
    return ok;
  });
  const Timing fromFile = Best(repeat, [&](int) {
    const QString p = next();
    RecordingPort quiet;
    DatabaseRowSource rows(source);
    const bool ok = ConvertDatabase(quiet, rows, source, p).ok();
    if (!ok) std::fprintf(stderr, "%s\n", qPrintable(quiet.texts().join('\n')));
    done(p);
    return ok;
  });
  const Timing fromMemory = Best(repeat, [&](int) {
    const QString p = next();
    RecordingPort quiet;
    MemorySource rows(memory);
    const bool ok = ConvertDatabase(quiet, rows, "geheugen", p).ok();
    if (!ok) std::fprintf(stderr, "%s\n", qPrintable(quiet.texts().join('\n')));
    done(p);
    return ok;
  });
  // The helper's stream: what the isolation of the Jet library costs per row, pipe aside.
  long long streamed = 0;
  const Timing stream = Best(repeat, [&](int) {
    MemorySource rows(memory);
    streamed = 0;
    QStringList names;
    rows.ListTables(names);
    std::vector<SourceColumn> columns;
    std::vector<SourceValue> row, back;
    for (const QString& name : names) {
      long long declared = 0;
      rows.OpenTable(name, columns, declared);
      jet_stream::Encoder out;
      out.Magic();
      out.TableHead(columns, declared);
      StringInput in;
      jet_stream::Decoder decode(in);
      bool head = false;
      auto drain = [&] {
        in.Append(out.buffer());
        out.buffer().clear();
        if (!head) head = decode.ReadMagic() && decode.ReadTableHead(columns, declared);
        while (in.Available() > 0 && decode.ReadRow(back)) ++streamed;
      };
      while (rows.NextRow(row)) {
        out.Row(row);
        if (out.buffer().size() >= 256 * 1024) drain();
      }
      out.End();
      drain();
    }
    return streamed == (long long)memory.rows;
  });
  Print("1. conversion, row source over the generated file", fromFile, memory, &bulk);
  Print("2. conversion, row source over the rows in memory", fromMemory, memory, &bulk);
  Print("3. bulk insert of the same rows from memory", bulk, memory, nullptr);
  Print("4. the Jet helper's stream: encoding and decoding them", stream, memory, &bulk);

  for (const char* f : {"DateTestDatabase.mdb", "nwind.mdb"})
    ReadJet(QStringLiteral(VUDAD_BENCH_FIXTURES "/mdb/") + QLatin1String(f), jetRepeat);
  std::printf("peak resident memory %ld MB\n", PeakMegabytes());
  return 0;
}
