#pragma once
// Golden page models: a report's text form (TextoModelo) against the one stored in
// tests/reports/esperado/<name>.txt. When they differ the test writes the new one beside the
// test program (<name>.atual.txt): review it and copy it over the stored one.

#include "reports/ModeloPaginas.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>

namespace tavro::teste {

inline QString ModeloEsperado(const QString& nome) {
    QFile f(QStringLiteral(TAVRO_ESPERADO "/") + nome + QStringLiteral(".txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The stored model, after keeping `atual` beside the program when it differs.
inline QString ComparaModelo(const QString& nome, const QString& atual) {
    const QString esperado = ModeloEsperado(nome);
    if (atual != esperado) {
        QFile f(QCoreApplication::applicationDirPath() + QLatin1Char('/') + nome +
                QStringLiteral(".atual.txt"));
        if (f.open(QIODevice::WriteOnly)) {
            f.write(atual.toUtf8());
        }
    }
    return esperado;
}

// The texts of a model's pages, one item per line (for searches that ignore positions).
inline QString TextosModelo(const ModeloPaginas& modelo) {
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
