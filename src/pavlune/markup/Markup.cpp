/*
 * Turns a markup file into a tree of nodes that remember the path and line they came from. Load
 * reads the file and checks the root tag, and Parse builds the tree; both return null after
 * reporting a failure. Every report raises a counter, and CMarkupErrors compares that counter with
 * its value at construction to tell whether anything went wrong in between.
 */
#include "pavlune/markup/Markup.h"

#include <QXmlStreamReader>

#include "classlib/Diagnostics.h"
#include "classlib/File.h"
#include "classlib/Paths.h"
#include "pavlune/qt/Convert.h"

namespace {

constexpr std::size_t kMostDepth = 48;

// Kept per thread, so errors on another thread do not show up in this one's checks. It is not
// reset, which lets one CMarkupErrors live inside another.
thread_local unsigned g_errorCount = 0;

void Report(const CString& path, int line, const CString& message) {
    ++g_errorCount;
    Diagnostics().Warn(WithLocation(path, line, message));
}

}  // namespace

CMarkupErrors::CMarkupErrors() : m_countAtStart(g_errorCount) {}

bool CMarkupErrors::None() const {
    return g_errorCount == m_countAtStart;
}

void CMarkupNode::ReportError(const CString& message) {
    Report(*m_path, m_line, message);
}

std::unique_ptr<CMarkupNode> CMarkupNode::Load(const CString& file, const char* rootTag, IDVRStream* referrer) {
    // A name that starts with a slash is used as it is; others are looked up in the shared markup
    // folder.
    const CString path = file.Left(1) == "/" ? file : GetShareFolder() + "/markup/" + file;
    const std::optional<std::string> markup = CFile::ReadAll(path);
    if (!markup) {
        // If an element asked for the file, the error is reported at that element, where the wrong
        // name can be corrected.
        referrer ? referrer->ReportError("cannot read " + path) : Report(path, 1, "cannot read the file");
        return nullptr;
    }
    std::unique_ptr<CMarkupNode> root = Parse(*markup, path);
    if (root && root->m_tag != rootTag) {
        root->ReportError(CString("the root must be <") + rootTag + ">");
        return nullptr;
    }
    return root;
}

std::unique_ptr<CMarkupNode> CMarkupNode::Parse(std::string_view markup, const CString& path) {
    // All nodes share one copy of the path, which lives as long as the last of them.
    const auto sharedPath = std::make_shared<const CString>(path);
    // The bytes are not copied, so the markup has to outlive the reader. The nodes hold converted
    // copies and do not depend on it.
    QXmlStreamReader reader(QByteArray::fromRawData(markup.data(), static_cast<qsizetype>(markup.size())));
    // Names with a prefix are kept whole, and the prefix needs no declaration.
    reader.setNamespaceProcessing(false);
    CMarkupNode document;
    // The chain from the document to the element being read; the last entry receives children and
    // text. The pointers stay valid when a child list grows, because each node is allocated on its
    // own.
    std::vector<CMarkupNode*> open{&document};

    while (!reader.atEnd()) {
        // Before the read, the reader stands where the next tag begins.
        const int line = static_cast<int>(reader.lineNumber());
        reader.readNext();
        // The chain includes the document node, so 47 nested elements pass; a 48th makes the size
        // 49, and the next token ends the reading. The limit also bounds the recursion when the
        // tree is destroyed.
        if (reader.isDTD() || open.size() > kMostDepth) {
            reader.raiseError(reader.isDTD() ? "markup takes no document type" : "elements are nested too deeply");
        } else if (reader.isStartElement()) {
            CMarkupNode& node = *open.back()->m_children.emplace_back(std::make_unique<CMarkupNode>());
            node.m_path = sharedPath;
            // Space and comments before the root can make the line noted before the read too
            // early, so the root uses the line reached after it.
            node.m_line = open.size() == 1 ? static_cast<int>(reader.lineNumber()) : line;
            node.m_tag = FromQt(reader.qualifiedName());
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                node.m_attributes.emplace_back(FromQt(attribute.qualifiedName()), FromQt(attribute.value()));
            }
            open.push_back(&node);
        } else if (reader.isEndElement()) {
            open.pop_back();
        } else if (reader.isCharacters() && open.back()->m_children.empty()) {
            // Text may arrive in several pieces, which are joined. What follows the first child,
            // such as the indentation between children, is dropped.
            open.back()->m_text += FromQt(reader.text());
        }
    }
    if (reader.hasError() || document.m_children.empty()) {
        Report(path, static_cast<int>(reader.lineNumber()), FromQt(reader.errorString()));
        return nullptr;
    }
    // XML allows a single root element, so the first child is the whole tree.
    return std::move(document.m_children.front());
}
