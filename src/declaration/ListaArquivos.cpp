#include "declaration/ListaArquivos.h"

#include "base/Excecao.h"
#include "base/NomesArquivos.h"
#include "declaration/ArquivoDeclaracao.h"

#include <QDir>
#include <QSettings>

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
    if (ordem[0] == coluna) {
        return ordem;
    }
    return {coluna, ordem[0]};
}

OrdemLista LeOrdemLista(const QString& arquivoIni) {
    QSettings ini(arquivoIni, QSettings::IniFormat);
    auto le = [&](const char* chave) {
        const int v = ini.value(QStringLiteral("TelaAbertura/") + QLatin1String(chave), 0).toInt();
        return v == 1 ? 1 : 0;
    };
    return {le("Ordem0"), le("Ordem1")};
}

void GravaOrdemLista(const QString& arquivoIni, const OrdemLista& ordem) {
    QSettings ini(arquivoIni, QSettings::IniFormat);
    ini.setValue(QStringLiteral("TelaAbertura/Ordem0"), ordem[0]);
    ini.setValue(QStringLiteral("TelaAbertura/Ordem1"), ordem[1]);
    ini.sync();
}

}  // namespace tavro
