// Measures the name keys: nanoseconds per name for the surname keys (with and without
// particles, as an import computes them for every stored surname) and for the first-name
// key, over a few million generated names in the spellings registers use.
//   bench_name_key [names]   (default 3,000,000)
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "model/name_key.h"

using namespace vudad;

namespace {

const char* const kParticles[] = {"",     "",       "",    "",        "",       "",
                                  "Van ", "Van de ", "De ", "Vanden ", "Van der ", "Le ",
                                  "D'",   "Du ",    "Ver", "Vande",   "De la "};
const char* const kStems[] = {"Peet", "Jans",  "Maes",  "Jacob",  "Mert",  "Willem", "Claey",
                              "Goos", "Wout",  "Smedt", "Bois",   "Lambr", "Pont",   "Hendrick",
                              "Aer",  "Pauwe", "Meul",  "Straet", "Velde", "Broeck", "Haeghe",
                              "Dijck", "Huysm", "Coppe", "Gheer",  "Schepe", "Vermeir", "Fran\u00e7o",
                              "L\u00e9on", "Th\u00fcys", "Bogae", "Wuyt",  "Rycka", "Quagh"};
const char* const kEndings[] = {"ers", "ens", "s",  "",     "e",   "en",   "sens", "x",
                                "ck",  "dt",  "aert", "man", "mans", "ier", "ois", "ghe"};
const char* const kFirst[] = {"Joannes", "Johanna", "Petrus",     "Maria Theresia", "Jan-Baptist",
                              "Catharina", "Josephus", "Fran\u00e7ois", "Pieter",  "Ioannes Baptista",
                              "Elisabeth", "Carolus", "H\u00e9l\u00e8ne", "Philippus", "Anna Maria"};

// CPU time of this thread: on a shared machine the wall clock also counts the time other
// processes held the cores.
double ThreadCpuNs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

// Takes the array by reference so N is its element count; rng.bounded(int(N)) gives an index from
// 0 to N-1, so every entry can be drawn and none beyond the end.
template <size_t N>
const char* Pick(QRandomGenerator& rng, const char* const (&list)[N]) {
  return list[rng.bounded(int(N))];
}

}  // namespace

// A count given on the command line replaces the default of three million; the same count sizes
// both name lists and divides the times in run().
int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 3000000;
  // A fixed seed draws the same names on every run, so timings from different builds compare the
  // same inputs.
  QRandomGenerator rng(20240522);
  std::vector<QString> surnames, firstNames;
  surnames.reserve(size_t(count));
  firstNames.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    // Six of the seventeen particles are empty, so about a third of the surnames have none; "Ver"
    // and "Vande" carry no trailing blank and join straight onto the stem.
    QString s = QString::fromUtf8(Pick(rng, kParticles)) + QString::fromUtf8(Pick(rng, kStems)) +
                QString::fromUtf8(Pick(rng, kEndings));
    // One surname in eight, where bounded(8) returns 0, is put in capitals.
    if (rng.bounded(8) == 0) s = s.toUpper();
    surnames.push_back(s);
    // The first name is drawn after the surname from the same generator, so both lists depend on
    // the order of these calls.
    firstNames.push_back(QString::fromUtf8(Pick(rng, kFirst)));
  }
  std::printf("%d generated names\n", count);

  // Every key length is added here and printed as the checksum at the end, so each result is used.
  qint64 sink = 0;
  // Times one pass of body over all count names and prints both per-name figures: thread CPU time,
  // which leaves out time other processes held the cores, and wall time from the QElapsedTimer.
  auto run = [&](const char* what, auto&& body) {
    QElapsedTimer t;
    t.start();
    const double cpu0 = ThreadCpuNs();
    for (int i = 0; i < count; ++i) sink += body(i);
    const double cpu = (ThreadCpuNs() - cpu0) / count;
    const double wall = double(t.nsecsElapsed()) / count;
    std::printf("  %-44s %7.1f ns/name CPU  (%7.1f wall)\n", what, cpu, wall);
  };
  run("SurnameKeysOf (key and core, as at import)", [&](int i) {
    const SurnameKeys k = SurnameKeysOf(surnames[size_t(i)]);
    // The lengths of the plain key and of the core are summed only to feed the checksum.
    return k.key.size() + k.core.size();
  });
  run("SurnameKeysInto (both, into buffers)", [&](int i) {
    // The buffers are declared inside the lambda, so each name starts from freshly constructed
    // buffers and that construction is part of the measured time.
    NameKeyBuffer key, core;
    SurnameKeysInto(surnames[size_t(i)], key, core);
    return qsizetype(key.size + core.size);
  });
  run("SurnameKey", [&](int i) { return SurnameKey(surnames[size_t(i)]).size(); });
  run("FirstNameKey (one to three given names)",
      [&](int i) { return FirstNameKey(firstNames[size_t(i)]).size(); });
  run("FirstNameKeyInto (into a buffer)", [&](int i) {
    NameKeyBuffer key;
    FirstNameKeyInto(firstNames[size_t(i)], key);
    return qsizetype(key.size);
  });
  std::printf("(checksum %lld)\n", sink);
  return 0;
}
