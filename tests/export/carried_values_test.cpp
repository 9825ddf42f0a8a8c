// What an older file carries in the company's settings and titles meets the rule where the
// documents are made, as what is typed does: a workers' party the window cannot show, an office
// left empty, a ☆ marker in a title or a heading, a marker printed with its digits widened, a
// title holding what shows nothing. Each followed as a clerk follows it, from the main window.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include "Deselections.h"
#include "app/frmMain01.h"
#include "company/Kihon.h"
#include "company/Markers.h"
#include "company/frmKihon.h"
#include "export/DocumentData.h"
#include "export/Replacement.h"
#include "export/WordOutput.h"
#include "export/frmExport.h"
#include "globals/Globals.h"
#include "platform/db/Connection.h"
#include "support/Docx.h"
#include "support/Fixtures.h"

namespace {

using exporting::WordKind;
using testing_support::clickLikeAPerson;
using testing_support::typeOver;

QString s(const char* t) { return QString::fromUtf8(t); }

// The 種別 of the export window: 規則・規程, 協約・協定, 就業規則届.
constexpr int kRegulation = 0, kAgreement = 1, kNotification = 2;

class CarriedValues : public export_test::ShippedRegulationsOnTheMainWindow {
protected:
    // What the buttons of the export window said, in order, and the paragraphs of the document
    // written (none where nothing was written).
    struct Pressed {
        QStringList said;
        QStringList printed;
    };
    // In the export window (the 種別 and the regulation), each button of `buttons` pressed in turn.
    Pressed press(const std::vector<QPushButton* exporting::frmExport::*>& buttons, const QString& regulation, int kind) {
        Pressed out;
        msgs.clear();
        opened.clear();
        inTheExportWindow(
            modals,
            [&](exporting::frmExport* w) {
                for (auto b : buttons) clickLikeAPerson(w->*b);
            },
            regulation, kind);
        out.said = msgs.texts();
        if (opened.size() == 1) out.printed = testing_support::docxTexts(testing_support::readDocx(opened.front()));
        msgs.clear();
        return out;
    }

    // The paragraphs of the document the request writes as the data stand, no check before it.
    QStringList writtenAsTheyStand(const exporting::WordRequest& req) {
        word::Document doc;
        exporting::writeWordDocument(*gConn, req, doc);
        const QString path = QDir(home()).filePath(s("as-they-stand.docx"));
        doc.save(path);
        const QStringList printed = testing_support::docxTexts(testing_support::readDocx(path));
        QFile::remove(path);
        return printed;
    }

    testing_support::MessageRecorder msgs;
    testing_support::ModalRecorder modals;
};

// 代表労働者区分 an older file holds empty, NULL or as a code the window has no option for: 基本設定
// shows no choice and asks for one before 更新; 置換 of 36協定 and the Word output of the
// agreements and of the opinion letter are refused, naming the choice with the way to it. Followed
// as the refusal says (the choice it names made in 基本設定), 置換 runs and the workers sign.
TEST_F(CarriedValues, AWorkersPartyTheWindowCannotShowIsAskedForAndRefusedByTheForms) {
    const QString agreement = s("時間外・休日労働協定");
    const QString route = s("この画面で［基本設定・日付設定］を押し、「各種設定」の［基本設定の編集］を押して、「代表労働者の選択」で");
    for (const QVariant& stored : {QVariant(s("")), QVariant(), QVariant(s("9"))}) {
        SCOPED_TRACE(stored.isNull() ? std::string("NULL") : "'" + stored.toString().toStdString() + "'");
        gConn->execute(s("update 代表労働者の選択 set 代表労働者区分 = ?"), {stored});

        // 置換 of the agreement, then the Word output of the other agreement and of the opinion letter.
        const Pressed replaced = press({&exporting::frmExport::Command4}, agreement, kAgreement);
        const Pressed signed52 = press({&exporting::frmExport::Command1}, s("賃金控除協定"), kAgreement);
        const Pressed opinion = press({&exporting::frmExport::Command1}, QString(), kNotification);
        for (const Pressed* p : {&replaced, &signed52, &opinion}) {
            ASSERT_EQ(p->said.size(), 1u) << p->said.join(s("/")).toStdString();
            EXPECT_TRUE(p->said.front().startsWith(s("基本設定の「代表労働者の選択」が選ばれていない"))) << p->said.front().toStdString();
            EXPECT_TRUE(p->said.front().contains(route)) << p->said.front().toStdString();
            EXPECT_TRUE(p->printed.isEmpty());
        }
        EXPECT_TRUE(replaced.said.front().endsWith(s("もう一度［設定項目の置換］を押してください。")));
        EXPECT_TRUE(signed52.said.front().endsWith(s("もう一度［データをWordへ送る］を押してください。")));

        // Followed: 基本設定 from the export window; 更新 first asks for the choice, then the one the
        // refusal names last is made and stored.
        const QRegularExpressionMatch named =
            QRegularExpression(s("「代表労働者の選択」で(.+?)を選び")).match(replaced.said.front());
        ASSERT_TRUE(named.hasMatch());
        const QString choice = named.captured(1).split(QRegularExpression(s("、|又は"))).last();
        QStringList asked;
        inTheExportWindow(
            modals,
            [&](exporting::frmExport* w) {
                export_test::inTheCompanySettings(modals, w, [&](company::frmKihon* k) {
                    for (QRadioButton* o : k->Option1) EXPECT_FALSE(o->isChecked());
                    msgs.clear();
                    clickLikeAPerson(k->Command1);
                    asked = msgs.texts();
                    EXPECT_TRUE(k->isVisible());
                    for (QRadioButton* o : k->Option1)
                        if (o->text() == choice) testing_support::clickOption(o);
                    clickLikeAPerson(k->Command1);  // はい
                });
            },
            agreement, kAgreement);
        EXPECT_EQ(asked, QStringList{s("「代表労働者の選択」で労働組合、従業員代表又はパート代表を選んでください。")});
        EXPECT_EQ(gConn->scalar(s("select 代表労働者区分 from 代表労働者の選択")).toString(), company::partyCode(1));

        const Pressed printed = press({&exporting::frmExport::Command5, &exporting::frmExport::Command4,
                                       &exporting::frmExport::Command1},
                                      agreement, kAgreement);
        EXPECT_EQ(printed.said, (QStringList{s("データ作成が完了しました。"), s("置換処理が完了しました。")}));
        EXPECT_TRUE(printed.printed.filter(s("労働代表者")).size() == 1) << printed.printed.join(s("\n")).toStdString();
    }
}

// 管轄の労基署 an older file holds empty or NULL: 36協定 would print 「☆0016☆労働基準監督署長」 in its
// body. The Word output refuses it as it refuses a value a form prints as nothing, with the way
// to it; typed there, the agreement prints the office.
TEST_F(CarriedValues, AnEmptyOfficeThatTheAgreementPrintsIsRefusedAndPrintsOnceTyped) {
    const QString agreement = s("時間外・休日労働協定");
    for (const QVariant& stored : {QVariant(s("")), QVariant()}) {
        SCOPED_TRACE(stored.isNull() ? "NULL" : "empty");
        gConn->execute(s("update 企業情報 set 管轄の労基署 = ?"), {stored});
        const Pressed refused = press({&exporting::frmExport::Command5, &exporting::frmExport::Command4,
                                       &exporting::frmExport::Command1},
                                      agreement, kAgreement);
        ASSERT_EQ(refused.said.size(), 3u) << refused.said.join(s("/")).toStdString();
        EXPECT_TRUE(refused.said[2].contains(s("\r基本設定の管轄の労基署\r"))) << refused.said[2].toStdString();
        EXPECT_TRUE(refused.said[2].contains(s("を押して、管轄の労基署を入力し"))) << refused.said[2].toStdString();
        EXPECT_TRUE(refused.printed.isEmpty());

        inTheExportWindow(
            modals,
            [&](exporting::frmExport* w) {
                export_test::inTheCompanySettings(modals, w, [](company::frmKihon* k) {
                    typeOver(k->Text1[15], s("新宿"));
                    clickLikeAPerson(k->Command1);  // はい
                });
            },
            agreement, kAgreement);
        const Pressed printed = press({&exporting::frmExport::Command5, &exporting::frmExport::Command4,
                                       &exporting::frmExport::Command1},
                                      agreement, kAgreement);
        EXPECT_EQ(printed.said, (QStringList{s("データ作成が完了しました。"), s("置換処理が完了しました。")}));
        EXPECT_EQ(printed.printed.filter(s("新宿労働基準監督署長に届け出る")).size(), 1) << printed.printed.join(s("\n")).toStdString();
        EXPECT_TRUE(printed.printed.filter(s("☆0016☆")).isEmpty());
    }
}

// Over every regulation and agreement of the style and every company value that has a marker:
// where the value is empty (an older file's) and the document, written as it stands after 置換,
// prints the value's marker, the Word output refuses it naming the value.
TEST_F(CarriedValues, EveryEmptyCompanyValueADocumentPrintsAsItsMarkerIsRefused) {
    const auto& names = company::companyInfoColumnNames();
    const QString filled = s("update 企業情報 set 事業所名 = '山田商事', 所在地1 = '新宿区', tel = '03', 使用者職名 = '社長', "
                             "使用者氏名 = '山田', 労働組合名 = '組合', 従業員職名 = '係長', 従業員氏名 = '鈴木', パート職名 = '主任', "
                             "パート氏名 = '佐藤', 業種 = '卸売', 労働者数 = '10', 管轄の労基署 = '新宿'");
    int found = 0;
    for (const QString& code : codes) {
        exporting::WordRequest req;
        req.kind = agreements.contains(code) ? WordKind::Agreement : WordKind::Regulation;
        req.bunshoCode = s("1");
        req.kiteiCode = code;
        req.cover = exporting::CoverChoice::Neither;
        for (int column = 1; column <= int(names.size()); ++column) {
            if (company::companyInfoStoredEmpty(column)) continue;
            SCOPED_TRACE(code.toStdString() + " " + names[size_t(column - 1)].toStdString());
            gConn->execute(filled);
            gConn->execute(s("update 企業情報 set \"%1\" = NULL").arg(names[size_t(column - 1)]));
            ASSERT_EQ(exporting::createDocumentData(*gConn, s("1"), code, false).text, QString());
            exporting::runReplacement(*gConn, s("1"), code);
            const QStringList printed = writtenAsTheyStand(req);
            const bool printsMarker = !printed.filter(company::companyInfoMarker(column)).isEmpty();
            const QString refusal = exporting::checkWordRequest(*gConn, req).text;
            if (printsMarker)
                EXPECT_TRUE(refusal.contains(s("\r基本設定の%1\r").arg(names[size_t(column - 1)]))) << refusal.toStdString();
            found += printsMarker;
        }
    }
    // 事業所名 in every text, the office in 36協定's.
    EXPECT_GE(found, codes.size() + 1);
}

// A ☆ marker no value takes the place of -- in a regulation's 正式名称, a chapter's name or an
// article's heading (an older file's: the editors refuse one there), or of a code no company
// value has -- prints as it stands, as a ★ or ◆ marker without its row does: 置換's report and
// the Word output's question name each where it stands, as they name those.
TEST_F(CarriedValues, AMarkerNoValueReplacesIsNamedAsOneWithoutItsRowIs) {
    // Where the marker is put, and how the messages name where it stands (%1: the marker).
    const struct {
        const char* place;
        const char* table;
        const char* column;
        const char* row;
        const char* named;
    } places[] = {
        {"title", "規程", "正式名称", "Code = '02'", "%1賃金規程"},
        {"chapter", "章", "章", "規程Code = '02' and Code = '02'", "第２章（%1基本給）〔章02〕"},
        {"heading", "条", "正式名称", "規程Code = '02' and Code = '0002'", "第２条〔条0002〕"},
        {"paragraph", "項", "項", "規程Code = '02' and 条Code = '0002' and Code = '01'", "第２条第１項〔条0002・項01〕"},
    };
    for (const auto& p : places)
        for (const char* marker : {"★0001★", "◆0001◆", "☆0001☆", "☆0099☆"}) {
            // A paragraph's ☆0001☆ is the company's name, and its ★ and ◆ have rows or not as shipped.
            if (QByteArray(p.place) == "paragraph" && QByteArray(marker) != "☆0099☆") continue;
            SCOPED_TRACE(std::string(p.place) + " " + marker);
            const QString where = s("update %1 set %2 = ? || %2 where %3").arg(s(p.table), s(p.column), s(p.row));
            gConn->execute(where, {s(marker)});
            ASSERT_EQ(exporting::createDocumentData(*gConn, s("1"), s("02"), false).text, QString());
            const QString report = export_test::replaced(s("1"), s("02"));
            const QString asked = askedBeforeWord(s("1"), s("02"));
            for (const QString& said : {report, asked}) {
                EXPECT_TRUE(said.contains(s("\r%1の%2\r").arg(s(p.named).replace(s("%1"), s(marker)), s(marker)))) << said.toStdString();
                EXPECT_TRUE(said.contains(exporting::kMarkersWithoutRows)) << said.toStdString();
            }
            gConn->execute(s("update %1 set %2 = substr(%2, 7) where %3").arg(s(p.table), s(p.column), s(p.row)));
        }
}

// Every form with the company's values not set prints each value's marker as the clerk sees it in
// 基本設定 and the texts (☆0014☆), never with its figures widened: the cover, the contents and body,
// an agreement's signature lines and the notification with the opinion letter, for each party.
TEST_F(CarriedValues, EveryFormPrintsAMarkerAsTheClerkSeesIt) {
    const QRegularExpression anyMarker(s("☆[^☆]*☆"));
    const QRegularExpression asSeen(s("^☆[0-9]{4}☆$"));
    for (const char* party : {"1", "2", "3"}) {
        gConn->execute(s("update 代表労働者の選択 set 代表労働者区分 = ?"), {s(party)});
        for (const QString& code : {s("01"), s("51"), QString()}) {
            SCOPED_TRACE(std::string("party ") + party + " " + code.toStdString());
            exporting::WordRequest req;
            req.kind = code.isEmpty() ? WordKind::Notification : agreements.contains(code) ? WordKind::Agreement : WordKind::Regulation;
            req.bunshoCode = s("1");
            req.kiteiCode = code;
            int markers = 0;
            for (const QString& paragraph : writtenAsTheyStand(req))
                for (const QRegularExpressionMatch& m : anyMarker.globalMatch(paragraph)) {
                    ++markers;
                    EXPECT_TRUE(asSeen.match(m.captured(0)).hasMatch()) << paragraph.toStdString();
                }
            EXPECT_GT(markers, 0);
        }
    }
}

// A 正式名称 an older file holds with what shows nothing in it -- a mark to be drawn on a letter
// before its first, a zero-width space at its end, a variation selector inside -- names the file
// and prints on the cover, in the contents and above the body as it shows.
TEST_F(CarriedValues, ATitleWithWhatShowsNothingNamesTheFileAndPrintsAsItShows) {
    for (const char* held : {"\u0301就業規則", "就業規則\u200B", "就\uFE0F業規則"}) {
        SCOPED_TRACE(QString::fromUtf8(held).toUcs4().size());
        gConn->execute(s("update 規程 set 正式名称 = ? where Code = '01'"), {s(held)});
        const Pressed printed = press({&exporting::frmExport::Command5, &exporting::frmExport::Command4,
                                       &exporting::frmExport::Command1},
                                      s("就業規則"), kRegulation);
        ASSERT_EQ(opened.size(), 1u) << printed.said.join(s("/")).toStdString();
        EXPECT_EQ(QFileInfo(opened.front()).fileName(), s("就業規則.docx"));
        // The cover, the contents and the body each print the title once.
        EXPECT_EQ(printed.printed.filter(QRegularExpression(s("^就業規則$"))).size(), 3) << printed.printed.join(s("\n")).toStdString();
        for (const QString& paragraph : printed.printed)
            for (const char32_t c : paragraph.toUcs4()) EXPECT_TRUE(c != 0x200B && c != 0xFE0F && c != 0x0301) << paragraph.toStdString();
        QFile::remove(opened.front());
    }
}

}  // namespace
