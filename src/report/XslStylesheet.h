#pragma once
// The style sheet copied beside an XML export: its first LINK element, found
// anywhere in the document, is pointed at the export's CSS file.

#include <QString>

namespace XslStylesheet {

// Rewrites the file at `pad` with the "href" of its first LINK element set
// to `cssNaam`; everything else passes through as it was read. Raises an
// error when the file cannot be read, is no well-formed XML or has no LINK.
void ZetCssLink(const QString& pad, const QString& cssNaam);

}  // namespace XslStylesheet
