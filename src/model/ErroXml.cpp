/*
 * Turns a pugixml parse failure into a Portuguese message giving where parsing stopped. Motivo
 * maps the status to a reason, and DescricaoErroXml counts newlines in the raw bytes up to the
 * failure offset to find the line, then counts characters on that line to find the column.
 */
#include "model/ErroXml.h"

namespace tavro {

namespace {

// Any status without its own wording falls to the generic reason in the default branch.
const char* Motivo(pugi::xml_parse_status status) {
    switch (status) {
        case pugi::status_out_of_memory:
            return "não há memória suficiente para lê-lo";
        case pugi::status_unrecognized_tag:
            return "há uma marca que não pôde ser reconhecida";
        case pugi::status_bad_pi:
        case pugi::status_bad_doctype:
            return "há uma declaração mal formada";
        case pugi::status_bad_comment:
            return "há um comentário mal formado";
        case pugi::status_bad_cdata:
            return "há uma seção CDATA mal formada";
        case pugi::status_bad_pcdata:
            return "há um texto mal formado";
        case pugi::status_bad_start_element:
            return "há uma marca de início mal formada";
        case pugi::status_bad_attribute:
            return "há um atributo mal formado";
        case pugi::status_bad_end_element:
            return "há uma marca de fim mal formada";
        case pugi::status_end_element_mismatch:
            return "as marcas de início e de fim não correspondem";
        case pugi::status_no_document_element:
            return "não há nenhum elemento";
        default:
            return "o conteúdo não pôde ser interpretado";
    }
}

}  // namespace

QString DescricaoErroXml(const pugi::xml_parse_result& resultado, const QByteArray& conteudo) {
    // Clamped to the content size, so an offset past the end counts up to the last byte.
    const qsizetype fim =
        std::min<qsizetype>(static_cast<qsizetype>(resultado.offset), conteudo.size());
    int linha = 1;
    qsizetype inicioLinha = 0;
    for (qsizetype i = 0; i < fim; ++i) {
        if (conteudo[i] == '\n') {
            ++linha;
            inicioLinha = i + 1;
        }
    }
    // Columns count characters: UTF-8 continuation bytes are not counted.
    int coluna = 1;
    for (qsizetype i = inicioLinha; i < fim; ++i) {
        // ASCII and lead bytes add 1; bytes of the form 10xxxxxx add 0, so a two-byte "é" counts
        // once.
        coluna += (static_cast<unsigned char>(conteudo[i]) & 0xC0) != 0x80 ? 1 : 0;
    }
    return QStringLiteral("%1 (linha %2, coluna %3)")
        .arg(QString::fromUtf8(Motivo(resultado.status)))
        .arg(linha)
        .arg(coluna);
}

}  // namespace tavro
