/*
 * Reads and writes the tab-separated text form of a metadata table. LeTabelaTexto splits the UTF-8
 * text into lines and turns the first line into the field list through LeCampo. It then unescapes
 * each later line's values and hands them, with their null flags, to TabelaDados::acrescentaLinha.
 * Any error from that call is raised again with the source name and the 1-based line.
 * EscreveTabelaTexto takes the same path backwards: NomeTipo names each type and Escapa escapes
 * each value, so Desescapa undoes what Escapa writes.
 */
#include "model/TabelaTexto.h"

#include "base/Excecao.h"

#include <QList>

namespace tavro {

namespace {

// Every parse failure ends here, with the source and the 1-based line in front of the detail, as
// in "x.txt, linha 3: ...".
[[noreturn]] void Erro(const QString& origem, int linha, const QString& detalhe) {
    throw Excecao(QStringLiteral("%1, linha %2: %3").arg(origem).arg(linha).arg(detalhe));
}

// A text with no backslash is returned unchanged. Otherwise a backslash followed by t, n or r
// gives a tab, a line feed or a carriage return. Any other character after a backslash stands for
// itself, so a doubled backslash gives one.
QString Desescapa(const QString& v) {
    if (!v.contains(QLatin1Char('\\'))) {
        return v;
    }
    QString r;
    r.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v.at(i);
        // A backslash in the last place has nothing after it to escape and is copied as it is.
        if (c != QLatin1Char('\\') || i + 1 == v.size()) {
            r.append(c);
            continue;
        }
        const QChar n = v.at(++i);
        if (n == QLatin1Char('t')) {
            r.append(QLatin1Char('\t'));
        } else if (n == QLatin1Char('n')) {
            r.append(QLatin1Char('\n'));
        } else if (n == QLatin1Char('r')) {
            r.append(QLatin1Char('\r'));
        } else {
            r.append(n);
        }
    }
    return r;
}

// Inverse of Desescapa for the four characters it decodes. Doubling the backslash means a text
// that is literally \N is written with two backslashes, so it is not read back as null.
QString Escapa(const QString& v) {
    QString r;
    r.reserve(v.size());
    for (QChar c : v) {
        if (c == QLatin1Char('\\')) {
            r.append(QStringLiteral("\\\\"));
        } else if (c == QLatin1Char('\t')) {
            r.append(QStringLiteral("\\t"));
        } else if (c == QLatin1Char('\n')) {
            r.append(QStringLiteral("\\n"));
        } else if (c == QLatin1Char('\r')) {
            r.append(QStringLiteral("\\r"));
        } else {
            r.append(c);
        }
    }
    return r;
}

Campo LeCampo(const QString& def, const QString& origem) {
    const QStringList partes = def.split(QLatin1Char(':'));
    Campo c;
    c.nome = partes.value(0).trimmed();
    const QString tipo = partes.value(1);
    if (c.nome.isEmpty() || partes.size() < 2) {
        Erro(origem, 1, QStringLiteral("definição de campo inválida \"%1\"").arg(def));
    }
    if (tipo == QLatin1String("integer")) {
        c.tipo = TipoCampo::Inteiro;
    } else if (tipo == QLatin1String("string")) {
        c.tipo = TipoCampo::Texto;
    } else if (tipo == QLatin1String("bcd")) {
        c.tipo = TipoCampo::Decimal;
    } else if (tipo == QLatin1String("dateTime")) {
        c.tipo = TipoCampo::DataHora;
    } else {
        Erro(origem, 1, QStringLiteral("tipo desconhecido \"%1\"").arg(tipo));
    }
    c.largura = partes.value(2).toInt();
    c.casas = partes.value(3).toInt();
    return c;
}

// Texto falls through to the common return, so every type yields a word.
const char* NomeTipo(TipoCampo t) {
    switch (t) {
        case TipoCampo::Inteiro:
            return "integer";
        case TipoCampo::Decimal:
            return "bcd";
        case TipoCampo::DataHora:
            return "dateTime";
        case TipoCampo::Texto:
            break;
    }
    return "string";
}

}  // namespace

TabelaDados LeTabelaTexto(const QByteArray& conteudo, const QString& origem) {
    const QString texto = QString::fromUtf8(conteudo);
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    // An empty text or a blank first line is refused before any field is read.
    if (linhas.isEmpty() || linhas.first().trimmed().isEmpty()) {
        Erro(origem, 1, QStringLiteral("falta a linha dos campos"));
    }
    std::vector<Campo> campos;
    // The header is trimmed, so a stray tab at either end does not make an empty definition.
    for (const QString& def : linhas.first().trimmed().split(QLatin1Char('\t'))) {
        campos.push_back(LeCampo(def, origem));
    }
    TabelaDados t(campos);
    // These buffers are reused for every row; each row overwrites every entry before
    // acrescentaLinha reads them.
    std::vector<QString> valores(campos.size());
    std::vector<bool> nulos(campos.size());
    for (qsizetype n = 1; n < linhas.size(); ++n) {
        QString linha = linhas.at(n);
        if (linha.endsWith(QLatin1Char('\r'))) {
            linha.chop(1);
        }
        // Lines are split on line feeds only, so the carriage return of a CRLF ending is chopped
        // first. Empty lines, including the one after a final newline, are then skipped.
        if (linha.isEmpty()) {
            continue;
        }
        const QStringList partes = linha.split(QLatin1Char('\t'));
        if (static_cast<size_t>(partes.size()) != campos.size()) {
            Erro(origem, static_cast<int>(n + 1),
                 QStringLiteral("%1 valores para %2 campos").arg(partes.size()).arg(campos.size()));
        }
        for (size_t i = 0; i < campos.size(); ++i) {
            const QString& p = partes.at(static_cast<qsizetype>(i));
            // Only the exact two characters \N mark a null; every other value is unescaped.
            nulos[i] = p == QLatin1String("\\N");
            valores[i] = nulos[i] ? QString() : Desescapa(p);
        }
        // A row refused by the table is reported again with this source and line.
        try {
            t.acrescentaLinha(valores, nulos);
        } catch (const Excecao& e) {
            Erro(origem, static_cast<int>(n + 1), e.mensagem());
        }
    }
    return t;
}

// Width is written only for string and bcd fields, and decimals only for bcd, so integer and
// dateTime keep NAME:type. For example a field gives NUM_FPM:bcd:14:2.
QByteArray EscreveTabelaTexto(const TabelaDados& tabela) {
    QStringList defs;
    for (const Campo& c : tabela.campos()) {
        QString d = c.nome + QLatin1Char(':') + QLatin1String(NomeTipo(c.tipo));
        // Each row ends with a newline, and the reader's skip of empty lines absorbs the last one.
        if (c.tipo == TipoCampo::Texto || c.tipo == TipoCampo::Decimal) {
            d += QLatin1Char(':') + QString::number(c.largura);
        }
        if (c.tipo == TipoCampo::Decimal) {
            d += QLatin1Char(':') + QString::number(c.casas);
        }
        defs << d;
    }
    QString saida = defs.join(QLatin1Char('\t')) + QLatin1Char('\n');
    const int n = static_cast<int>(tabela.campos().size());
    for (int l = 0; l < tabela.linhas(); ++l) {
        QStringList vs;
        for (int i = 0; i < n; ++i) {
            vs << (tabela.nulo(l, i) ? QStringLiteral("\\N") : Escapa(tabela.texto(l, i)));
        }
        saida += vs.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return saida.toUtf8();
}

}  // namespace tavro
