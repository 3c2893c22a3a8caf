// vudad-cli convert: bringing a Jet (.mdb) index database over into a new database file.
#include "command.h"
#include "convert/jet_conversion.h"

namespace vudad::cli {
namespace {

// Only the exact form with two file names is accepted; anything else prints the usage with an
// example and returns 2.
int RunConvert(const QStringList& args, CliPort& port) {
  if (args.size() != 2) {
    std::fprintf(stderr,
                 "gebruik: vudad-cli convert OUD.mdb NIEUW.mdb\n"
                 "  Zet een MS Access databank (Jet 3 of Jet 4, versie 3 of 4) om naar een nieuwe\n"
                 "  databank. Het oude bestand wordt enkel gelezen; NIEUW.mdb mag nog niet bestaan.\n"
                 "  Voorbeeld: vudad-cli convert Merovald.mdb Merovald-nieuw.mdb\n");
    return 2;
  }
  // On failure this prints nothing itself and returns 1; the confirmation line appears only after
  // the conversion succeeds.
  if (!ConvertJetFile(port, args[0], args[1]).ok()) return 1;
  Out(QStringLiteral("Omgezet: %1 -> %2\n").arg(args[0], args[1]));
  return 0;
}

const CommandRegistration kConvert(
    {"convert", "convert OUD.mdb NIEUW.mdb",
     "zet een MS Access databank (Jet) om naar een nieuwe databank; het oude bestand blijft "
     "ongewijzigd (voorbeeld: vudad-cli convert Merovald.mdb Merovald-nieuw.mdb)",
     RunConvert});

}  // namespace
}  // namespace vudad::cli
