// The one font table. Each family group lists the faces to try in order and ends with a face of the
// other script, so that mixed Chinese and Latin text renders in one font. The style hint lets
// fontconfig choose well when none of the listed faces is installed.
#include "fontmap.h"

#include <array>

namespace qv::ui {

namespace {

struct Group {
    QFont::StyleHint hint;
    std::initializer_list<const char*> families;
};

const Group kSans{QFont::SansSerif, {"DejaVu Sans", "Noto Sans CJK SC"}};
const Group kArial{QFont::SansSerif, {"Liberation Sans", "Arimo", "DejaVu Sans", "Noto Sans CJK SC"}};
const Group kSerif{QFont::Serif, {"Liberation Serif", "Tinos", "DejaVu Serif", "Noto Serif CJK SC"}};
const Group kMono{QFont::TypeWriter, {"Liberation Mono", "Cousine", "DejaVu Sans Mono", "Noto Sans Mono CJK SC"}};
const Group kChineseSans{QFont::SansSerif, {"Noto Sans CJK SC", "DejaVu Sans"}};
const Group kChineseSerif{QFont::Serif, {"Noto Serif CJK SC", "Noto Sans CJK SC", "DejaVu Serif"}};
const Group kChineseTraditional{QFont::SansSerif, {"Noto Sans CJK TC", "Noto Sans CJK SC", "DejaVu Sans"}};

struct Mapping {
    const char* name; // UTF-8, lower case
    const Group* group;
};

// Screen fonts of the system and of common dialogs. 宋体 is the Chinese screen font: its sans-serif
// counterpart reads better at the small sizes the screens use than a serif Song face.
const std::array kMappings = {
    Mapping{"ms sans serif", &kSans},
    Mapping{"microsoft sans serif", &kSans},
    Mapping{"ms shell dlg", &kSans},
    Mapping{"ms shell dlg 2", &kSans},
    Mapping{"system", &kSans},
    Mapping{"tahoma", &kSans},
    Mapping{"verdana", &kSans},
    Mapping{"segoe ui", &kSans},
    Mapping{"arial", &kArial},
    Mapping{"helvetica", &kArial},
    Mapping{"times new roman", &kSerif},
    Mapping{"times", &kSerif},
    Mapping{"ms serif", &kSerif},
    Mapping{"georgia", &kSerif},
    Mapping{"courier new", &kMono},
    Mapping{"courier", &kMono},
    Mapping{"lucida console", &kMono},
    Mapping{"fixedsys", &kMono},
    Mapping{"terminal", &kMono},
    Mapping{"宋体", &kChineseSans},
    Mapping{"simsun", &kChineseSans},
    Mapping{"新宋体", &kChineseSans},
    Mapping{"nsimsun", &kChineseSans},
    Mapping{"黑体", &kChineseSans},
    Mapping{"simhei", &kChineseSans},
    Mapping{"微软雅黑", &kChineseSans},
    Mapping{"microsoft yahei", &kChineseSans},
    Mapping{"楷体", &kChineseSerif},
    Mapping{"楷体_gb2312", &kChineseSerif},
    Mapping{"kaiti", &kChineseSerif},
    Mapping{"仿宋", &kChineseSerif},
    Mapping{"仿宋_gb2312", &kChineseSerif},
    Mapping{"fangsong", &kChineseSerif},
    Mapping{"新细明体", &kChineseTraditional},
    Mapping{"细明体", &kChineseTraditional},
    Mapping{"pmingliu", &kChineseTraditional},
    Mapping{"mingliu", &kChineseTraditional},
};

const Group* groupOf(const QString& key)
{
    for (const Mapping& m : kMappings) {
        if (key == QString::fromUtf8(m.name))
            return m.group;
    }
    return nullptr;
}

QStringList familiesOf(const Group& group)
{
    QStringList out;
    for (const char* family : group.families)
        out.append(QString::fromUtf8(family));
    return out;
}

} // namespace

QStringList mappedFamilies(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return familiesOf(kSans);
    if (const Group* group = groupOf(trimmed.toLower()))
        return familiesOf(*group);
    QStringList out = familiesOf(kSans);
    out.prepend(trimmed);
    return out;
}

QFont mapFont(const QString& name, double pointSize, bool bold, bool italic)
{
    const QString key = name.trimmed().toLower();
    const Group* group = key.isEmpty() ? &kSans : groupOf(key);
    QFont font;
    font.setFamilies(mappedFamilies(name));
    font.setStyleHint(group ? group->hint : QFont::SansSerif);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace qv::ui
