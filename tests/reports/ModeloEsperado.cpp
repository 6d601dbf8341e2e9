/*
 * Checks a report's page-model text against a stored text file. When the two differ, the current
 * text is written beside the test program for review. The functions return either a bool or the
 * stored text, so a test can use them directly in an EXPECT_EQ.
 */
#include "ModeloEsperado.h"

#include <QCoreApplication>
#include <QFile>

namespace tavro::teste {

QString ModeloEsperado(const char* nome) {
    QFile f(QStringLiteral(TAVRO_ESPERADO "/") + QLatin1String(nome) + QStringLiteral(".txt"));
    // A missing or unreadable file gives an empty text, so any non-empty model fails against it.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void GuardaModeloAtual(const char* nome, const QString& texto) {
    QFile f(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(nome) +
            QStringLiteral(".atual.txt"));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(texto.toUtf8());
    }
}

bool ConfereModelo(const char* nome, const QString& atual) {
    // A match leaves no file behind; only a differing text gets a file written.
    if (atual == ModeloEsperado(nome)) {
        return true;
    }
    GuardaModeloAtual(nome, atual);
    return false;
}

}  // namespace tavro::teste

namespace tavro::teste {

QString ComparaModelo(const QString& nome, const QString& atual) {
    // The UTF-8 bytes are kept in a local so that constData stays valid for both calls below.
    const QByteArray bruto = nome.toUtf8();
    const QString esperado = ModeloEsperado(bruto.constData());
    if (atual != esperado) {
        GuardaModeloAtual(bruto.constData(), atual);
    }
    return esperado;
}

// Only text items are collected, in page order and item order, so their positions and any other
// item types do not affect the result.
QString TextosModelo(const ModeloPaginas& modelo) {
    QString textos;
    for (const PaginaRelatorio& pagina : modelo.paginas) {
        for (const ItemPagina& item : pagina.itens) {
            if (item.tipo == ItemPagina::Tipo::Texto) {
                textos += item.texto + QLatin1Char('\n');
            }
        }
    }
    return textos;
}

}  // namespace tavro::teste
