#pragma once
// What the program opens with the desktop's default handler: the user manual (a PDF in the
// program folder) and the service's web site.

#include <QString>

#include <functional>

namespace tavro {

inline const QString EnderecoSitioTavro = QStringLiteral("https://www.tavro.gov.br/");

// Program folder + "Manual_TAVRO_Municipal_<year>.pdf".
QString CaminhoManual(const QString& pastaPrograma, int ano);

// Opens a file with its default handler: 0 when it opened, otherwise the failure code the
// platform gave (a nonzero value when it gives none).
using AbreDocumento = std::function<int(const QString& caminho)>;

// The "Manual de Instruções" action: an error box when the file is missing; when it cannot be
// opened, an error box and a log line with the failure code.
void AbreManual(const QString& pastaPrograma, int ano, const AbreDocumento& abre);

}  // namespace tavro
