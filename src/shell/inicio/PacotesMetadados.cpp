/*
 * Packs a metadata source tree into the encrypted packages the program loads. Each subfolder's TSV
 * tables are parsed and rewritten as XML into a temporary folder, then zipped into `<folder>.cml`
 * in `destino`. The XML files are removed once their package is written. The notices folder
 * instead yields one `.crtf` per HTML file. Once every package is written, a sweep deletes any
 * `.cml` or `.crtf` in `destino` that this run did not write, except the inhibited-critiques
 * package. The sweep works because the returned full paths are built exactly as it builds them.
 */
#include "shell/inicio/PacotesMetadados.h"

#include "base/Arquivos.h"
#include "base/Excecao.h"
#include "model/TabelaTexto.h"
#include "transmission/Pacote.h"
#include "verification/CriticasInibidas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tavro {

namespace {

// Each notice alone in its package, under its own name.
QStringList EmpacotaAvisos(const QDir& fonte, const QString& destino) {
    QStringList escritos;
    for (const QString& aviso :
         fonte.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        const QString pacote =
            QDir(destino).filePath(QFileInfo(aviso).completeBaseName() + QStringLiteral(".crtf"));
        EmpacotaArquivos(pacote, {fonte.filePath(aviso)});
        escritos << pacote;
    }
    return escritos;
}

}  // namespace

QStringList EmpacotaMetadados(const QString& fonte, const QString& destino) {
    const QDir raiz(fonte);
    if (!raiz.exists()) {
        throw Excecao(QStringLiteral("A pasta de metadados \"%1\" não existe.").arg(fonte));
    }
    // `mkpath` also succeeds when the folder already exists, so an existing `destino` is reused.
    if (!QDir().mkpath(destino)) {
        throw Excecao(QStringLiteral("Não foi possível criar o diretório %1.").arg(destino));
    }
    // The temporary folder and its XML files are removed when this scope ends, including when an
    // exception leaves it.
    QTemporaryDir temporaria;
    if (!temporaria.isValid()) {
        throw Excecao(QStringLiteral("Não foi possível criar uma pasta temporária."));
    }
    QStringList escritos;
    // Folders are listed by name, so packages are written, and returned, in a fixed order.
    for (const QString& pacote : raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir dir(raiz.filePath(pacote));
        // The notices folder is matched by exact name and never becomes a `.cml`.
        if (pacote == PastaFonteAvisos) {
            escritos << EmpacotaAvisos(dir, destino);
            continue;
        }
        QStringList xmls;
        for (const QString& tsv :
             dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(tsv));
            if (!f.open(QIODevice::ReadOnly)) {
                throw Excecao(
                    QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(f.fileName()));
            }
            // Each table goes through the text parser and is written back in its XML form, which
            // is what the package holds.
            const TabelaDados tabela = LeTabelaTexto(f.readAll(), f.fileName());
            const QString xml =
                temporaria.filePath(QFileInfo(tsv).completeBaseName() + QStringLiteral(".xml"));
            QFile saida(xml);
            // `write` returns -1 on failure, so both a failed open and a failed write stop the
            // packing.
            if (!saida.open(QIODevice::WriteOnly) || saida.write(tabela.escreve()) < 0) {
                throw Excecao(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(xml));
            }
            xmls << xml;
        }
        // A folder without TSV files writes no package, so its old `.cml`, if any, is removed by
        // the sweep below.
        if (xmls.isEmpty()) {
            continue;
        }
        const QString cml = QDir(destino).filePath(pacote + QStringLiteral(".cml"));
        EmpacotaArquivos(cml, xmls);
        escritos << cml;
        // Clearing the XML after each package keeps the next package's list limited to its own
        // tables.
        for (const QString& x : xmls) {
            QFile::remove(x);
        }
    }
    // Paths are built with `filePath` on the same `destino` as when writing, so `contains` matches
    // exactly the packages written above.
    for (const QString& antigo : QDir(destino).entryList(
             {QStringLiteral("*.cml"), QStringLiteral("*.crtf")}, QDir::Files)) {
        const QString caminho = QDir(destino).filePath(antigo);
        // The inhibited critiques are imported by the user, never packed from the source.
        if (!escritos.contains(caminho) &&
            antigo.compare(NomePacoteCriticasInibidas, Qt::CaseInsensitive) != 0) {
            ApagaArquivo(caminho, false);
        }
    }
    return escritos;
}

}  // namespace tavro
