#pragma once
// The receipt e-mail of the last successful transmission of each municipality, kept in the
// program's settings file (section [Transmissao], key "EmailRecibo" + municipality code) so that
// the wizard proposes it instead of having it retyped. The declaration file never keeps it.

#include <QString>

namespace tavro {

// "" when none was kept (or `arquivoIni` is "", a run that keeps no settings).
QString EmailReciboGuardado(const QString& arquivoIni, int codigoMunicipio);
// Keeps `email` for the municipality. A settings file that cannot be written is logged and
// otherwise ignored: the transmission it follows has succeeded. Returns whether it was kept
// (never when `arquivoIni` is "").
bool GuardaEmailRecibo(const QString& arquivoIni, int codigoMunicipio, const QString& email);

}  // namespace tavro
