#pragma once
// The tables of a Jet (MS Access) file read safely: the Jet library runs in the helper process
// vudad-jet-reader (one run per table list and per table), with limited memory, and hands over
// its values through a pipe. A helper that crashes, exceeds its memory, stays silent too long
// or sends anything malformed makes the file "damaged" with a clear Dutch message; nothing of
// it reaches the program. The Jet file is only ever opened for reading.
//
// One JetSource belongs to one thread at a time; several may run side by side.

#include <QString>
#include <QStringList>
#include <memory>

#include "convert/jet_signature.h"
#include "convert/row_source.h"

namespace vudad {

namespace jet_stream {
class Decoder;
}

// The helper program: vudad-jet-reader beside the running program, else the one this build
// made. Empty when neither exists.
QString JetReaderProgram();

class JetSource : public RowSource {
 public:
  // Reads `path` through `helper` (empty: JetReaderProgram()).
  explicit JetSource(const QString& path, const QString& helper = QString());
  ~JetSource() override;
  JetSource(const JetSource&) = delete;
  JetSource& operator=(const JetSource&) = delete;

  // The format of the file, known after ListTables.
  JetKind kind() const { return kind_; }
  // How long the helper may send nothing before it is stopped as hung (default 15 s; a sound file never keeps it waiting that long).
  void SetSilenceLimit(int milliseconds) { silenceMs_ = milliseconds; }
  // What the helper wrote to its stderr (the Jet library's warnings), last lines first cut.
  const QStringList& helperWarnings() const { return warnings_; }

  bool ListTables(QStringList& names) override;
  bool OpenTable(const QString& table, std::vector<SourceColumn>& columns,
                 long long& declaredRows) override;
  bool NextRow(std::vector<SourceValue>& row) override;
  QString error() const override { return error_; }
  // Stops a helper that is still running.
  void Close() override;

 private:
  class Helper;
  bool Start(const QStringList& args);
  // Turns a failure of the helper or of its stream into the error text; returns false.
  bool Failed();
  bool FinishHelper();

  QString path_;
  QString helper_;
  JetKind kind_ = JetKind::None;
  int silenceMs_ = 15000;
  std::unique_ptr<Helper> run_;
  std::unique_ptr<jet_stream::Decoder> in_;  // reads run_'s stream
  QStringList warnings_;
  QString error_;
};

}  // namespace vudad
