#pragma once
// Where saved column formats live: sections of keys and values in the settings file.
// The formats are written against this small interface so that the settings file, a test
// or anything else with sections and keys can hold them.

#include <QString>
#include <QStringList>

namespace vudad {

class FormatStore {
 public:
  virtual ~FormatStore() = default;
  // The value as written, or `def` when the section or key is missing.
  virtual QString ReadString(const QString& section, const QString& key,
                             const QString& def) const = 0;
  virtual void WriteString(const QString& section, const QString& key, const QString& value) = 0;
  // Removes the section with all its keys.
  virtual void EraseSection(const QString& section) = 0;
  // The names of all sections.
  virtual QStringList ReadSections() const = 0;
};

// A FormatStore over any settings object with these four members of the same names, such
// as the INI file of the application.
template <class Settings>
class FormatStoreOn : public FormatStore {
 public:
  explicit FormatStoreOn(Settings& settings) : settings_(settings) {}
  QString ReadString(const QString& section, const QString& key,
                     const QString& def) const override {
    return settings_.ReadString(section, key, def);
  }
  void WriteString(const QString& section, const QString& key, const QString& value) override {
    settings_.WriteString(section, key, value);
  }
  void EraseSection(const QString& section) override { settings_.EraseSection(section); }
  QStringList ReadSections() const override { return settings_.ReadSections(); }

 private:
  Settings& settings_;
};

}  // namespace vudad
