/*
 * Converts a Jet file into a new database file beside it, and can first ask the person whether to
 * do so. ConvertJetFile opens the file through the given opener, or a JetSource when none is
 * given, and hands it to ConvertDatabase. When a JetSource was used and the conversion failed, it
 * also passes on the helper's last warnings through the port. OfferJetConversion picks the target
 * name, builds the Dutch question from it and the detected file kind, and converts only on Yes.
 */
#include "convert/jet_conversion.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "base/user_port.h"
#include "convert/convert_database.h"
#include "convert/jet_signature.h"
#include "convert/jet_source.h"

namespace vudad {

QString ConvertedFileName(const QString& jetPath) {
  const QFileInfo info(jetPath);
  const QDir dir = info.absoluteDir();
  // The loop has no upper bound and stops at the first name that is free. With "a (omgezet).mdb"
  // present, n=2 gives "a (omgezet 2).mdb". completeBaseName keeps everything before the last dot,
  // so "x.y.mdb" gives "x.y (omgezet).mdb".
  for (int n = 1;; ++n) {
    const QString suffix = n == 1 ? QStringLiteral(" (omgezet)") : QStringLiteral(" (omgezet %1)").arg(n);
    const QString candidate = dir.filePath(info.completeBaseName() + suffix + QStringLiteral(".mdb"));
    if (!QFileInfo::exists(candidate)) return candidate;
  }
}

Status ConvertJetFile(UserPort& port, const QString& jetPath, const QString& target, const JetOpener& open) {
  std::unique_ptr<RowSource> source = open ? open(jetPath) : std::make_unique<JetSource>(jetPath);
  const Status status = ConvertDatabase(port, *source, jetPath, target);
  // What the Jet library said while it failed, for whoever looks into the file.
  if (const auto* jet = dynamic_cast<const JetSource*>(source.get()); jet && !status.ok()) {
    const QStringList& warnings = jet->helperWarnings();
    constexpr qsizetype kShown = 5;
    // The loop starts at size−5, clamped to 0. Of 8 warnings, indices 3..7 are shown; of 3
    // warnings, all are shown.
    for (qsizetype i = std::max<qsizetype>(0, warnings.size() - kShown); i < warnings.size(); ++i)
      port.Info(QStringLiteral("Jet: ") + warnings[i]);
  }
  return status;
}

QString OfferJetConversion(UserPort& port, const QString& jetPath, const JetOpener& open) {
  const QString target = ConvertedFileName(jetPath);
  const QString kind = JetKindName(DetectJetFile(jetPath));
  const QString question =
      QStringLiteral("Het bestand %1 is een MS Access databank (%2). Het programma kan ze niet "
                     "rechtstreeks openen, maar kan ze omzetten naar een nieuwe databank naast het "
                     "oude bestand:\r\n%3\r\nHet oude bestand blijft ongewijzigd.\r\nOmzetten?")
          .arg(jetPath, kind.isEmpty() ? QStringLiteral("Jet") : kind, target);
  if (port.Ask(question, Button::Yes | Button::No, Button::Yes) != Button::Yes) {
    port.Info(QStringLiteral("Het MS Access bestand werd niet omgezet: ") + jetPath);
    return QString();
  }
  // Both declining and failing come back as an empty string, so callers only check whether the
  // result is empty.
  return ConvertJetFile(port, jetPath, target, open).ok() ? target : QString();
}

}  // namespace vudad
