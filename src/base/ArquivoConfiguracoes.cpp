/*
 * Reads and rewrites a settings file in INI form while keeping unchanged lines byte for byte.
 * DeBytes splits the content into lines that keep their raw bytes beside the decoded text. procura
 * finds a section and key without regard to case, defineValor replaces or inserts lines marked as
 * changed, and bytes reassembles the file, encoding only the changed lines again. The BOM, the
 * encoding (Windows-1252 when the bytes are not valid UTF-8), the line break and a final break are
 * detected on reading and reproduced on writing.
 */
#include "base/ArquivoConfiguracoes.h"

#include "base/Arquivos.h"
#include "base/CodificacaoXml.h"
#include "base/Excecao.h"
#include "base/TextoWindows1252.h"

#include <QFileInfo>
#include <QSaveFile>

namespace tavro {

namespace {

// A settings file is a few kilobytes; anything far larger is not one.
constexpr std::int64_t TamanhoMaximoIni = 4 * 1024 * 1024;

// The UTF-8 byte-order mark. Its presence is kept in bom_ and written back by bytes.
const QByteArray Bom("\xEF\xBB\xBF");

QByteArray QuebraDaPlataforma() {
#ifdef Q_OS_WIN
    return QByteArrayLiteral("\r\n");
#else
    return QByteArrayLiteral("\n");
#endif
}

// "[nome]" with anything after the bracket ignored; empty when the line is no section header.
QStringView NomeSecao(QStringView linha) {
    const QStringView t = linha.trimmed();
    if (!t.startsWith(QLatin1Char('['))) {
        return {};
    }
    const qsizetype fim = t.indexOf(QLatin1Char(']'));
    // A '[' with no ']' is no header. "[ Rede ] x" gives "Rede", while "[]" gives an empty name,
    // which procura treats as an ordinary line.
    return fim < 0 ? QStringView() : t.mid(1, fim - 1).trimmed();
}

bool Comentario(QStringView t) {
    return t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'));
}

// The key of a "chave=valor" line; empty for comments, headers and other lines.
QStringView ChaveDaLinha(QStringView linha) {
    const QStringView t = linha.trimmed();
    if (t.isEmpty() || Comentario(t) || t.startsWith(QLatin1Char('['))) {
        return {};
    }
    const qsizetype igual = t.indexOf(QLatin1Char('='));
    // A line starting with '=' (igual is 0) has no key, and neither does a line with no '='.
    return igual <= 0 ? QStringView() : t.left(igual).trimmed();
}

QString Desaspa(QStringView v) {
    QString r;
    r.reserve(v.size());
    // Skips the surrounding quotes. A backslash just before the closing quote is kept as it is.
    // For example, the quoted text a\"b yields a"b.
    for (qsizetype i = 1; i + 1 < v.size(); ++i) {
        QChar c = v[i];
        if (c == QLatin1Char('\\') && i + 2 < v.size()) {
            const QChar s = v[++i];
            c = s == QLatin1Char('n')   ? QChar(u'\n')
                : s == QLatin1Char('r') ? QChar(u'\r')
                : s == QLatin1Char('t') ? QChar(u'\t')
                                        : s;
        }
        r += c;
    }
    return r;
}

QString ValorDaLinha(QStringView linha) {
    const QStringView t = linha.trimmed();
    // Called only for lines procura matched as keys, which always hold an '=' after the key.
    const QStringView v = t.mid(t.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))) {
        return Desaspa(v);
    }
    return v.toString();
}

// The value as it goes after "=": plain when the reader gives it back as it is, quoted when
// spaces at its ends, a leading quote or a line break would not survive.
QString ValorEscrito(const QString& valor) {
    // " x" and any text with a line break are quoted. "a=b" stays plain, because the reader splits
    // at the first '='.
    const bool simples = valor == valor.trimmed() && !valor.startsWith(QLatin1Char('"')) &&
                         !valor.contains(QLatin1Char('\n')) && !valor.contains(QLatin1Char('\r'));
    if (simples) {
        return valor;
    }
    QString r = QStringLiteral("\"");
    for (const QChar c : valor) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            r += QLatin1Char('\\');
            r += c;
        } else if (c == u'\n') {
            r += QStringLiteral("\\n");
        } else if (c == u'\r') {
            r += QStringLiteral("\\r");
        } else {
            r += c;
        }
    }
    return r + QLatin1Char('"');
}

// A text fits when a round trip through Windows-1252 gives it back unchanged.
bool CabeEmWindows1252(const QString& texto) {
    return DeWindows1252(ParaWindows1252(texto)) == texto;
}

}  // namespace

ArquivoConfiguracoes ArquivoConfiguracoes::DeBytes(const QByteArray& conteudo) {
    ArquivoConfiguracoes ini;
    QByteArray bytes = conteudo;
    if (bytes.startsWith(Bom)) {
        ini.bom_ = true;
        bytes.remove(0, Bom.size());
    }
    // Any invalid UTF-8 sequence makes the whole file Windows-1252.
    ini.windows1252_ = !Utf8Valido(bytes);
    const qsizetype primeira = bytes.indexOf('\n');
    // The first line feed decides the break for the whole file: CRLF when it follows '\r', LF
    // otherwise.
    ini.quebra_ = primeira < 0                                    ? QuebraDaPlataforma()
                  : (primeira > 0 && bytes[primeira - 1] == '\r') ? QByteArrayLiteral("\r\n")
                                                                  : QByteArrayLiteral("\n");
    // An empty file counts as ending in a break, so a line added to it is written with one.
    ini.terminaComQuebra_ = bytes.isEmpty() || bytes.endsWith('\n');
    if (bytes.isEmpty()) {
        return ini;
    }
    QList<QByteArray> partes = bytes.split('\n');
    // split leaves an empty last part after a trailing '\n'. Dropping it stops bytes from writing
    // an extra break: "a\nb\n" becomes two lines, each followed by a break.
    if (ini.terminaComQuebra_) {
        partes.removeLast();
    }
    ini.linhas_.reserve(partes.size());
    for (QByteArray& p : partes) {
        QByteArray semCr = p.endsWith('\r') ? p.left(p.size() - 1) : p;
        QString texto = ini.windows1252_ ? DeWindows1252(semCr) : QString::fromUtf8(semCr);
        ini.linhas_.push_back({std::move(p), std::move(texto), false});
    }
    return ini;
}

ArquivoConfiguracoes ArquivoConfiguracoes::Le(const QString& caminho) {
    if (!QFileInfo::exists(caminho)) {
        ArquivoConfiguracoes ini;
        ini.quebra_ = QuebraDaPlataforma();
        return ini;
    }
    try {
        return DeBytes(LeArquivoInteiro(caminho, TamanhoMaximoIni));
    } catch (const Excecao&) {
        ArquivoConfiguracoes ini;
        ini.legivel_ = false;
        return ini;
    }
}

ArquivoConfiguracoes::Posicao ArquivoConfiguracoes::procura(QStringView secao,
                                                            QStringView chave) const {
    Posicao p;
    // A later header with the same name enters the section again. A key therefore matches in any
    // repeat of the section, with the first match winning. fimSecao ends at the last non-blank
    // line (comments included) of the last such block.
    bool dentro = false;
    for (int i = 0; i < static_cast<int>(linhas_.size()); ++i) {
        const QString& t = linhas_[i].texto;
        const QStringView nome = NomeSecao(t);
        if (!nome.isEmpty()) {
            dentro = nome.compare(secao, Qt::CaseInsensitive) == 0;
            if (dentro) {
                p.fimSecao = i;
            }
            continue;
        }
        if (!dentro) {
            continue;
        }
        if (!t.trimmed().isEmpty()) {
            p.fimSecao = i;
        }
        if (p.chave < 0 && ChaveDaLinha(t).compare(chave, Qt::CaseInsensitive) == 0) {
            p.chave = i;
        }
    }
    return p;
}

QString ArquivoConfiguracoes::valor(QAnyStringView secao, QAnyStringView chave,
                                    const QString& padrao) const {
    const Posicao p = procura(secao.toString(), chave.toString());
    // A missing key gives `padrao`; a key with an empty value gives an empty string.
    return p.chave < 0 ? padrao : ValorDaLinha(linhas_[p.chave].texto);
}

void ArquivoConfiguracoes::defineValor(QAnyStringView secaoPedida, QAnyStringView chavePedida,
                                       const QString& valor) {
    const QString secao = secaoPedida.toString();
    const QString chave = chavePedida.toString();
    const Posicao p = procura(secao, chave);
    // A value that Windows-1252 cannot hold turns the whole file into UTF-8. Every line is marked
    // changed so that bytes encodes it again instead of copying its old bytes.
    if (windows1252_ && !CabeEmWindows1252(valor)) {
        windows1252_ = false;
        for (Linha& l : linhas_) {
            l.mudada = true;
        }
    }
    if (p.chave >= 0) {
        Linha& l = linhas_[p.chave];
        const QStringView t = QStringView(l.texto).trimmed();
        // The key keeps its spelling and case from the file, even though the match ignored case.
        const QString nomeNoArquivo = t.left(t.indexOf(QLatin1Char('='))).trimmed().toString();
        l = {QByteArray(), nomeNoArquivo + QLatin1Char('=') + ValorEscrito(valor), true};
        return;
    }
    Linha nova{QByteArray(), chave + QLatin1Char('=') + ValorEscrito(valor), true};
    // The new line goes right after the section's last non-blank line, so trailing blank lines
    // stay after it. With [A], x=1 and a blank line, fimSecao is 1 and the key goes at index 2.
    if (p.fimSecao >= 0) {
        linhas_.insert(linhas_.begin() + p.fimSecao + 1, std::move(nova));
        return;
    }
    // A new section is appended, preceded by a blank line unless the file is empty or already ends
    // in a blank line.
    if (!linhas_.empty() && !linhas_.back().texto.trimmed().isEmpty()) {
        linhas_.push_back({QByteArray(), QString(), true});
    }
    linhas_.push_back({QByteArray(), QLatin1Char('[') + secao + QLatin1Char(']'), true});
    linhas_.push_back(std::move(nova));
}

QByteArray ArquivoConfiguracoes::bytes() const {
    QByteArray r = bom_ ? Bom : QByteArray();
    for (size_t i = 0; i < linhas_.size(); ++i) {
        const Linha& l = linhas_[i];
        const bool seguidaDeQuebra = i + 1 < linhas_.size() || terminaComQuebra_;
        if (!l.mudada) {
            // Raw bytes already hold their own '\r'. Only changed lines get one added, and only in
            // CRLF files.
            r += l.bruta;
        } else {
            r += windows1252_ ? ParaWindows1252(l.texto) : l.texto.toUtf8();
            if (seguidaDeQuebra && quebra_ == "\r\n") {
                r += '\r';
            }
        }
        if (seguidaDeQuebra) {
            r += '\n';
        }
    }
    return r;
}

bool ArquivoConfiguracoes::grava(const QString& caminho, QString* erro) const {
    const auto falha = [erro](const QString& texto) {
        if (erro != nullptr) {
            *erro = texto;
        }
        return false;
    };
    if (!legivel_) {
        return falha(QStringLiteral("O arquivo de configurações \"%1\" não pôde ser lido e, "
                                    "para não perder o seu conteúdo, não foi alterado. "
                                    "Verifique as permissões do arquivo.")
                         .arg(caminho));
    }
    const QByteArray conteudo = bytes();
    // QSaveFile replaces the target only on commit, so a failed write leaves the old file in
    // place.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() ||
        !arquivo.commit()) {
        return falha(MensagemFalhaGravacao(caminho, conteudo.size(), arquivo.errorString()));
    }
    return true;
}

}  // namespace tavro
