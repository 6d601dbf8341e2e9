/*
 * Test helpers that find a folder by scanning the tree's positions in order for a code, and strip
 * the save-date element from a saved document so two saves compare as text.
 */
#include "ApoioArquivo.h"

#include "model/Arvore.h"
#include "model/Pasta.h"

#include <QRegularExpression>

namespace tavro::teste {

TPasta* PastaPorCodigo(TArvore& arvore, int codigo, int depoisDe) {
    for (int p = depoisDe; p < arvore.quantidade(); ++p) {
        if (TPasta* pasta = arvore.pasta(p); pasta != nullptr && pasta->codigo() == codigo) {
            return pasta;
        }
    }
    return nullptr;
}

QString SemData(const QByteArray& documento) {
    // Compiled once and shared by all calls; `[^<]*` also matches an empty Data element.
    static const QRegularExpression data(QStringLiteral("<Data>[^<]*</Data>"));
    return QString::fromUtf8(documento).remove(data);
}

}  // namespace tavro::teste
