#pragma once
// The critiques the service has switched off for a municipality: the package
// "ME_Criticas_Inibidas.cml" of the metadata folder (an encrypted zip whose first entry is the
// table ME_Criticas_Inibidas: NUM_ANO, NUM_PERI, COD_UF, COD_MUNI, NUM_CRIT), the user's import
// of a new package, and the declaration's list of inhibited numbers read from it.
//
// The package is unpacked inside the run's work folder, in a folder of its own, so that no name
// inside it can replace a metadata table; what is unpacked is removed once read (the decrypted
// zip stays in the work folder until the run ends).

#include "base/Ambiente.h"

#include <QString>
#include <QStringList>

namespace tavro {

class Declaracao;
class Tabela;

inline const QString NomePacoteCriticasInibidas = QStringLiteral("ME_Criticas_Inibidas.cml");
inline const QString FiltroCriticasInibidas = QStringLiteral("Arquivos de Críticas (*.cml)");
inline const QString TituloImportaCriticasInibidas =
    QStringLiteral("Importar arquivo de críticas inibidas");
inline const QString MensagemCriticasInibidasImportadas =
    QStringLiteral("O arquivo de críticas inibidas foi importado com sucesso.");

// The decimal texts of NUM_CRIT of every record of the package `pacote` for (ano, periodo, uf,
// municipio), in table order (duplicates kept), read through `tabela`. A missing package, one
// that does not decrypt, or one without entries gives an empty list. Raises EZipException when
// the package cannot be extracted, Excecao when its table cannot be read.
QStringList LeCriticasInibidas(const QString& pacote, const QString& pastaTrabalho, Tabela& tabela,
                               int ano, int periodo, int uf, int municipio);

// Replaces the declaration's inhibited numbers with those of the metadata folder's package for
// its state and municipality, in the metadata's year and period. The list is emptied first, so
// an exception (a package that cannot be extracted or read) leaves it empty.
void CarregaCriticasInibidas(Declaracao& declaracao, const Ambiente& ambiente);

// "Importar arquivo de críticas inibidas": the user chooses a package; it is checked (it must
// decrypt, extract and hold the table) and then copied over the metadata folder's package
// atomically; when a municipality is chosen its numbers are loaded again; the success message
// follows. A package that fails the check or a copy that fails is reported in an error box and
// the earlier package stays as it was. Returns whether a package was imported.
bool ImportaCriticasInibidas(Declaracao& declaracao, const Ambiente& ambiente);

}  // namespace tavro
