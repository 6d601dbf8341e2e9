/*
 * Builds the opening screen's list of saved declarations and its two-key sort order.
 * ListaArquivosDeclaracao reads each matching file's configuration to fill the municipality and
 * state columns, and OrdenaLista sorts the entries by an OrdemLista pair. OrdemAposClique turns a
 * header click into a new pair, and LeOrdemLista and GravaOrdemLista keep that pair in the
 * settings file between sessions.
 */
#include "declaration/ListaArquivos.h"

#include "base/ArquivoConfiguracoes.h"
#include "base/Excecao.h"
#include "base/Log.h"
#include "base/NomesArquivos.h"
#include "declaration/ArquivoDeclaracao.h"

#include <QDir>

#include <algorithm>

namespace tavro {

std::vector<EntradaArquivo> ListaArquivosDeclaracao(const QString& pasta) {
    std::vector<EntradaArquivo> lista;
    const QDir dir(pasta);
    for (const QString& nome : dir.entryList({QStringLiteral("M??????.xml")}, QDir::Files,
                                             QDir::Name | QDir::IgnoreCase)) {
        if (!nome.toLower().endsWith(QLatin1String(".xml"))) {
            continue;
        }
        try {
            const ConfiguracaoArquivo cfg = LeConfiguracaoArquivo(dir.filePath(nome));
            // The name must equal the one built from the code inside the file, ignoring case, so a
            // file copied or renamed under another municipality's name is not listed under the
            // wrong entry.
            if (NomeArquivoDeclaracao(cfg.codigoMunicipio).compare(nome, Qt::CaseInsensitive) !=
                0) {
                continue;
            }
            lista.push_back({cfg.nomeMunicipio, cfg.siglaUF, dir.filePath(nome)});
        } catch (const Excecao&) {
            // A file that cannot be read is simply not offered.
        }
    }
    return lista;
}

void OrdenaLista(std::vector<EntradaArquivo>& lista, const OrdemLista& ordem) {
    auto coluna = [](const EntradaArquivo& e, int k) -> const QString& {
        return k == 1 ? e.uf : e.municipio;
    };
    // stable_sort keeps the listing's name order among entries that are equal on both keys.
    // Example: ordem {1, 0} groups the entries by state and sorts each state's entries by
    // municipality name.
    std::stable_sort(
        lista.begin(), lista.end(), [&](const EntradaArquivo& a, const EntradaArquivo& b) {
            int c = QString::localeAwareCompare(coluna(a, ordem[0]), coluna(b, ordem[0]));
            if (c == 0) {
                c = QString::localeAwareCompare(coluna(a, ordem[1]), coluna(b, ordem[1]));
            }
            return c < 0;
        });
}

OrdemLista OrdemAposClique(const OrdemLista& ordem, int coluna) {
    // A click on the current primary column changes nothing. Example: {0, 1} clicked on 1 gives
    // {1, 0}; clicked on 0 it stays {0, 1}.
    if (ordem[0] == coluna) {
        return ordem;
    }
    return {coluna, ordem[0]};
}

OrdemLista LeOrdemLista(const QString& arquivoIni) {
    const ArquivoConfiguracoes ini = ArquivoConfiguracoes::Le(arquivoIni);
    auto le = [&](const char* chave) {
        const int v = ini.valor(u"TelaAbertura", QLatin1String(chave)).trimmed().toInt();
        // Any value other than 1 falls back to 0, the municipality column. This includes text that
        // does not parse, since toInt gives 0 for it.
        return v == 1 ? 1 : 0;
    };
    return {le("Ordem0"), le("Ordem1")};
}

void GravaOrdemLista(const QString& arquivoIni, const OrdemLista& ordem) {
    // The order is a convenience: a settings file that cannot be written only loses it (and
    // says why in the log).
    ArquivoConfiguracoes ini = ArquivoConfiguracoes::Le(arquivoIni);
    ini.defineValor(QStringLiteral("TelaAbertura"), QStringLiteral("Ordem0"),
                    QString::number(ordem[0]));
    ini.defineValor(QStringLiteral("TelaAbertura"), QStringLiteral("Ordem1"),
                    QString::number(ordem[1]));
    QString erro;
    if (!ini.grava(arquivoIni, &erro)) {
        GravaLog(erro);
    }
}

}  // namespace tavro
