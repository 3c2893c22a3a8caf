/*
 * Implements WorkbookWriter on libxlsxwriter. CreateXlsxWriter reserves a WriteTarget, and Open
 * starts a library workbook at the target's temporary path. The write calls then go to the sheet
 * added last, and do nothing until AddSheet has succeeded. A failed cell write is not reported by
 * its call; the first such error is kept and makes Close fail, which discards the temporary file
 * instead of committing it. Cell formats are created lazily, one per distinct CellLook, and are
 * shared by all sheets.
 */
#include "workbook/xlsx_writer.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <array>
#include <cstdio>
#include <vector>

#include "workbook/write_target.h"

namespace vudad {
namespace {

class XlsxWriter : public WorkbookWriter {
 public:
  explicit XlsxWriter(WriteTarget target) : target_(std::move(target)) {}
  ~XlsxWriter() override { Abandon(); }

  bool Open() {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // Kept as a member because options.tmpdir points into its bytes, which the library reads while
    // the workbook is open.
    tmpDir_ = QFile::encodeName(QDir::tempPath());
    options.tmpdir = tmpDir_.data();
    options.use_zip64 = LXW_TRUE;
    wb_ = workbook_new_opt(QFile::encodeName(target_.temporaryPath()).constData(), &options);
    if (!wb_) error_ = QStringLiteral("Het bestand \"%1\" kon niet worden aangemaakt.").arg(target_.path());
    return wb_ != nullptr;
  }

  int MaxRows() const override { return kMaxRowsXlsx; }

  bool AddSheet(const QString& name) override {
    if (!wb_) return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb_, name.toUtf8().constData());
    if (!ws) {
      error_ = QStringLiteral("Het blad \"%1\" kon niet worden aangemaakt.").arg(name);
      return false;
    }
    sheets_.push_back(ws);
    return true;
  }

  void WriteText(int row, int col, const QString& text, CellLook look) override {
    if (sheets_.empty()) return;
    QStringView v(text);
    // Text longer than kMaxCellText UTF-16 units is cut to that length; when the last kept unit
    // would be the first half of a surrogate pair, one unit fewer is kept so no lone half is
    // written.
    if (v.size() > kMaxCellText) v = v.first(v.at(kMaxCellText - 1).isHighSurrogate() ? kMaxCellText - 1 : kMaxCellText);
    const QByteArray utf8 = v.toUtf8();
    Check(worksheet_write_string(sheets_.back(), lxw_row_t(row), lxw_col_t(col), utf8.constData(), Format(look)));
  }

  void WriteBlank(int row, int col, CellLook look) override {
    if (sheets_.empty()) return;
    Check(worksheet_write_blank(sheets_.back(), lxw_row_t(row), lxw_col_t(col), Format(look)));
  }

  void SetColumnWidth(int col, int width256) override {
    if (sheets_.empty()) return;
    // Widths arrive in 1/256 of a character, so 2560 becomes 10.0 characters.
    Check(worksheet_set_column(sheets_.back(), lxw_col_t(col), lxw_col_t(col), width256 / 256.0, nullptr));
  }

  void SetActiveSheet(int index) override {
    if (index >= 0 && index < int(sheets_.size())) worksheet_activate(sheets_[size_t(index)]);
  }

  void SetProperties(const DocumentProperties&) override {}

  bool Close() override {
    if (!wb_) return false;
    const lxw_error e = workbook_close(wb_);
    wb_ = nullptr;
    // Either the library could not finish the file or a cell write failed earlier; when both
    // happened, the earlier cell error is the one reported.
    if (e != LXW_NO_ERROR || !firstError_.isEmpty()) {
      error_ = firstError_.isEmpty() ? QString::fromUtf8(lxw_strerror(e)) : firstError_;
      target_.Discard();
      return false;
    }
    if (Status s = target_.Commit(); !s.ok()) {
      error_ = s.message();
      return false;
    }
    return true;
  }

  void Abandon() override {
    if (wb_) {
      // The library writes the file as it closes; it is removed with the temporary name.
      workbook_close(wb_);
      wb_ = nullptr;
    }
    target_.Discard();
  }

 private:
  lxw_format* Format(CellLook look) {
    // A reference into the cache, so a newly created format is stored for the next cell with the
    // same look; Key() must be below kCellLookCount.
    lxw_format*& f = formats_[size_t(look.Key())];
    if (!f) {
      f = workbook_add_format(wb_);
      format_set_right(f, look.rightMedium ? LXW_BORDER_MEDIUM : LXW_BORDER_THIN);
      format_set_bottom(f, look.bottomMedium ? LXW_BORDER_MEDIUM : LXW_BORDER_THIN);
      if (look.color == CellColor::Red) format_set_font_color(f, LXW_COLOR_RED);
      if (look.color == CellColor::Blue) format_set_font_color(f, LXW_COLOR_BLUE);
      if (look.title) {
        format_set_bold(f);
        format_set_align(f, LXW_ALIGN_CENTER);
      }
    }
    return f;
  }

  void Check(lxw_error e) {
    if (e != LXW_NO_ERROR && firstError_.isEmpty()) firstError_ = QString::fromUtf8(lxw_strerror(e));
  }

  WriteTarget target_;
  QByteArray tmpDir_;
  lxw_workbook* wb_ = nullptr;
  std::vector<lxw_worksheet*> sheets_;
  std::array<lxw_format*, kCellLookCount> formats_{};
  QString firstError_;
};

}  // namespace

Result<std::unique_ptr<WorkbookWriter>> CreateXlsxWriter(const QString& path) {
  WriteTarget target;
  if (Status s = target.Begin(path); !s.ok()) return s;
  auto w = std::make_unique<XlsxWriter>(std::move(target));
  if (!w->Open()) return Status::Error(1, w->error());
  return std::unique_ptr<WorkbookWriter>(std::move(w));
}

}  // namespace vudad
