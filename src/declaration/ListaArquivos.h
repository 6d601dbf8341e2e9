#pragma once
// The saved declarations offered by the opening screen: the files "M??????.xml" of the
// declaration folder whose Configuracao names the municipality of their file name, with the
// sort order the user chose (kept in the settings file, section "TelaAbertura", keys Ordem0 and
// Ordem1: 0 municipality name, 1 state abbreviation).

#include <QString>

#include <array>
#include <vector>

namespace tavro {

struct EntradaArquivo {
    QString municipio;
    QString uf;
    QString caminho;
};

// Column indexes of the sort: [0] primary, [1] secondary; 0 = municipality, 1 = state.
using OrdemLista = std::array<int, 2>;

// The listed files of `pasta`; a file that cannot be parsed, or whose code does not match its
// name, is left out.
std::vector<EntradaArquivo> ListaArquivosDeclaracao(const QString& pasta);
// Sorts by the primary column, then the secondary one, with the user's locale comparison.
void OrdenaLista(std::vector<EntradaArquivo>& lista, const OrdemLista& ordem);
// A click on the header of `coluna` (0 or 1): when it is not already the primary key, the old
// primary becomes the secondary and the clicked column the primary.
OrdemLista OrdemAposClique(const OrdemLista& ordem, int coluna);

OrdemLista LeOrdemLista(const QString& arquivoIni);
void GravaOrdemLista(const QString& arquivoIni, const OrdemLista& ordem);

}  // namespace tavro
