/*
 * Builds counts and place lines from what a read changed, then turns them into one user notice and
 * per-place log lines. Each note bumps its own counter and appends one line, so linhas_
 * interleaves both kinds in reading order. aviso and gravaLog only read this state.
 */
#include "model/OcorrenciasLeitura.h"

#include "base/Log.h"

namespace tavro {

namespace {

// Picks the singular form only for exactly 1: Quantos(1, …) gives "1 valor…", while 0 and 3 take
// the plural.
QString Quantos(int n, const char* singular, const char* plural) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? singular : plural));
}

}  // namespace

void OcorrenciasLeitura::arredondado(const QString& lugar, const QString& original,
                                     const QString& lido) {
    ++arredondados_;
    linhas_ << QStringLiteral("%1: \"%2\" arredondado para %3").arg(lugar, original, lido);
}

void OcorrenciasLeitura::descartado(const QString& lugar, const QString& motivo) {
    ++descartados_;
    linhas_ << QStringLiteral("%1: %2").arg(lugar, motivo);
}

QString OcorrenciasLeitura::aviso(const QString& origem, int primeiras) const {
    if (vazia()) {
        return QString();
    }
    QStringList partes;
    if (arredondados_ > 0) {
        partes << Quantos(arredondados_, "valor com mais de duas casas decimais foi arredondado",
                          "valores com mais de duas casas decimais foram arredondados");
    }
    if (descartados_ > 0) {
        partes << Quantos(descartados_, "valor ou item foi descartado",
                          "valores ou itens foram descartados");
    }
    // With both counts present, the parts are joined with " e " into one sentence.
    QString texto = QStringLiteral("Na leitura do arquivo \"%1\", %2:")
                        .arg(origem, partes.join(QStringLiteral(" e ")));
    // Example: with primeiras = 5 and 8 lines, five places are listed, then "e mais 3
    // ocorrências.".
    const int mostradas = std::min(primeiras, static_cast<int>(linhas_.size()));
    for (int i = 0; i < mostradas; ++i) {
        texto += QStringLiteral("\r\n- ") + linhas_.at(i);
    }
    if (linhas_.size() > mostradas) {
        texto += QStringLiteral("\r\n- e mais %1.")
                     .arg(Quantos(static_cast<int>(linhas_.size()) - mostradas, "ocorrência",
                                  "ocorrências"));
    }
    // The notice names the log file because it lists only the first places, while gravaLog writes
    // every one.
    texto += QStringLiteral(
                 "\r\n\r\nTodas as ocorrências foram registradas no log do programa (%1). "
                 "Confira esses valores nas planilhas antes de salvar a declaração.")
                 .arg(ArquivoLog());
    return texto;
}

void OcorrenciasLeitura::gravaLog(const QString& origem) const {
    for (const QString& linha : linhas_) {
        GravaLog(QStringLiteral("Leitura de \"%1\": %2").arg(origem, linha));
    }
}

}  // namespace tavro
