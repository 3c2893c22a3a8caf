#pragma once
// Web addresses inside texts that volunteers typed (an indexer's source, a collection's
// contact address): the address is cut out of the text and handed to the browser only when
// it is one well-formed http or https address. Anything else stays plain text, so that no
// local path, script or other scheme ever reaches the system's "open" action.

#include <QString>
#include <QUrl>

namespace vudad {

struct CutAddress {
  QString text;  // the text without the address (and its parentheses), trimmed; the whole
                 // text, trimmed, when no address could be cut out
  QUrl url;      // the address; invalid when none was cut out
};

// Takes the first address out of `text`: it starts at "http://" or "https://" (else at
// "www.", which gets "https://") at the start of a word or after "(", and runs to before the
// next blank or ")". When it stood in parentheses, they go too. The address must parse
// strictly as an http or https address with a host; otherwise nothing is cut.
CutAddress CutWebAddress(const QString& text);

// `address` as a strictly parsed http or https address with a valid host, or an invalid QUrl.
QUrl StrictWebUrl(const QString& address);

}  // namespace vudad
