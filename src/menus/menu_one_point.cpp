#include "menus/menu_one_point.h"

#include <climits>

#include "core/font_system.h"
#include "core/input_system.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "game/game_control.h"
#include "game/play_data.h"
#include "game/play_params.h"
#include "platform/kit.h"

namespace {

// The advice counters in the play data's progress values.
constexpr int kCounterGeneral = 0;
constexpr int kCounterRoute = 1;  // after Session1, 3 and 5
constexpr int kCounterBoss = 2;   // after the boss sections 2, 4 and 6
constexpr int kCounterTaunt = 3;
constexpr int kCounterLament = 4;

// Shot, spell, fever, OK, cancel, pause, function: the directions never close the advice.
constexpr uint32_t kCloseMask = 0x7F0;

// A long-time player now and then hears a word of praise, or not.
constexpr int kVeteranSeconds = 36000;

// The general tips, in the order the first visits show them.
constexpr const char* kTips[10] = {
    "コンティニュー出来る回数は、ゲーム\nを遊べば遊ぶほど増えていくぞ。\nイージーなら何回でもコンテ"
    "ィ\nニュー出来るぞ。",
    "ショットとスペルは、ボタン押しっ\nぱなしでオート連射になるぞ。",
    "フィーバーの発動方法は、オプション\nで２種類から選べるぞ。\n押すたびに切り替わる標準タイプと、"
    "\nボタンを押している間だけ続く\nタイプがあるぞ。",
    "フィーバー中の演出がまぶしすぎる\nときは、オプションで調整\n出来るぞ。",
    "一部の場面は、ファンクションボタン\nで早送り出来るぞ。\nファンクションボタンは、キー設定\nで割"
    "り当てられるぞ。",
    "オプションでクイックリスタートを\n有効にすると、ポーズ画面で\nファンクションボタンを押すだけで"
    "\nすぐにやり直せるぞ。",
    "オプションで自機の設定を記憶\nさせておけるぞ。\n毎回選び直す手間が省けて\n便利だぞ。",
    "残機が最大数になると、レボリュー\nションが始まるぞ。続いている間は\nスコアがどんどん上がってい"
    "くぞ。",
    "このゲームは縦画面にも対応して\nいるぞ。縦に置けるモニターを\n持っているなら試してみるといいぞ"
    "。",
    "残機の上限はオプションで変えられる\nぞ。ただしスコアを狙う人向けの\n設定なので、慣れるまではそ"
    "のまま\nにしておくといいぞ。",
};
constexpr const char* kLesson10 = "１０回目のレッスンになりました。\nえらいっ";
constexpr const char* kLesson50 = "５０回目のレッスンになりました。\nすごいぞ";
constexpr const char* kPraise = "いいぞ。";
constexpr const char* kScold = "ダメだぞ。";

// After a boss section cleared on its short route: how spell cards are captured.
constexpr const char* kBossAdvice[4] = {
    "スペルカードを取り逃がし続けると、\nボスが飽きて途中で帰って\nしまうぞ。",
    "スペルカードを取得するには、カード\n終了時の満足度がノルマに届いて\nいる必要があるぞ。",
    "満足度は画面上に出ているパーセント\nの数字だぞ。ノルマはカード中に\nその下に表示されるぞ。",
    // One piece of advice from two literals; the parentheses say the join is meant.
    ("満足度はカード中ずっと上がり続ける\nぞ。無理に撃ち込むより、避けに\n"
     "徹した方が安全なこともあるぞ。"),
};

// After Session1, 3 or 5 cleared on its short route: first the way to the hidden route...
constexpr const char* kRouteAdvice[4] = {
    "素晴らしいプレイをすると、裏ステ\nージに行くことが出来るぞ。",
    "コンティニューすると裏ステージに\n行けないぞ。",
    "裏ステージに行きたかったらシーク\nレットボーナスを意識するといいぞ。",
    "シークレットボーナスは、敵を\n素早くたくさん倒すと貰えることが\nあるぞ。",
};
// ...then each section's secret bonuses, by Session 1, 3, 5 and the counter's parity.
constexpr const char* kSecretAdvice[3][2] = {
    {"シークレットボーナスアドバイス\n薄緑の魔法陣を持った敵は、\nなるべく早く倒すといいぞ。",
     "シークレットボーナスアドバイス\n中ボスはなるべく早く倒すといいぞ。"},
    {"シークレットボーナスアドバイス\n敵や編隊の中には、全滅させると\n次の敵を呼んでくるものがいる"
     "ぞ。\nどんどん全滅させて\nいくといいぞ。",
     "シークレットボーナスアドバイス\n雲を抜けた後にやってくる編隊の\nために、フィーバーとスペルの"
     "\nエネルギーを温存しておくといいぞ。"},
    {"シークレットボーナスアドバイス\n黄色い魔法陣を持った敵は、早く\n倒さないと逃げてしまうぞ。",
     "シークレットボーナスアドバイス\n中ボス戦では、湧いてくる敵や\nホーミングレーザーに構わず、\n"
     "中ボスを撃つのに集中するといいぞ。"},
};

constexpr const char* kEndingAdvice =
    "エンディングを見るには、姫君に\nとどめを刺す必要があるぞ。\nでも一度でもコンティニューすると、"
    "\n姫君は本気を出してくれないぞ。";

// She says this one both in turn and at random.
constexpr const char* kRetryTaunt =
    "このやり取りが面倒になったら、\n被弾した瞬間にリトライしなさい。\nまあ、私に会いたいなら別だけ"
    "ど。";
constexpr const char* kTaunts[12] = {
    "お前はここで終わりだがな！",
    "あら、２回目の負けね。\n私の正体不明の初見殺しに\n怯えながら死になさい！",
    "立て続けに３回負けたみたいね。\nじゃあ、４回目もいっとく？",
    "これで４回目ね。\n５回目も用意しておいてあげるから、\n早くいらっしゃい。",
    "\n\n　　祝！５回目のゲームオーバー\n　　おめでとう！\n　　よく頑張ったわね。",
    "片手で数え切れなくなっちゃった。\nでもすぐに･･･",
    "７回目ね。\n７は幸運の数字って言うけれど、\nあなたには幸運は\n来なかったみたいね。",
    "これで９回目、\nいえ、８回目だったかしら？\nどちらでもいいわね。\nどうせすぐに１０回目が来るも"
    "の。",
    "あと１回で１０回目ね。\nとっても楽しみにしてるわよ。\nふふふ。",
    "　　祝！１０回目のゲームオーバー\n　　本当におめでとう！\n　　ここまで来るなんて\n　　大したも"
    "のだわ。\n　　でも、よく考えたら\n　　ただのヘタクソよね。",
    "ねえ、怒ってる？\nこんなに負けてるのに、\nどうしてまだ私に\n会いに来るのかしら？",
    kRetryTaunt,
};
constexpr const char* kLaterTaunts[5] = {
    "今のあなたの顔･･･\nあなた本当に変態なのね？",
    "もう何回目かも忘れちゃった。\n懲りないのね。",
    "もしかして、私に会いたくて\nわざと負けてるの？\nもっと罵られたいのかしら？",
    "いいわ、あなたが満足するまで\n何度でも叩き潰してあげる。\n好きなだけいらっしゃい。",
    kRetryTaunt,
};

constexpr const char* kLamentSix = "今のあなたの顔・・・\nあなた本物の変態なのね？";
constexpr const char* kLaments[12] = {
    "ああん・・・",
    "２回も倒さなくてもいいじゃないか\nしら！",
    "３回目よ･･･もう勘弁してぇ･･･",
    "４回目よ、何が目的なのよぅ･･･",
    "５回目・・・\nわかったわ。あなた、私を倒すのが\n楽しくて仕方ないのね？",
    "それとも、私に何度も負けたことの\n腹いせ？いや、違うわね。",
    kLamentSix,
    "７回目？それとも８回目？\nいったい、いつになったら\n満足してくれるの？\n一緒に答えを探しましょ"
    "うか？",
    "１０回倒せば満足かしら？\nあと１回で１０回目よ。\nそしたらお祝いしてあげる。\nだから、早く\nい"
    "らっしゃい。",
    "ついに１０回目よ、おめでとう！",
    "えっ、また来たの？\nこの前ちゃんとお祝い\nしてあげたじゃない。\nあれじゃ足りなかったって\nいう"
    "の？\nわがままねぇ・・・",
    "もう、あなたが満足するまで付き合\nってあげる。好きにしなさい。",
};
constexpr int kLamentBeggingVisit = 100;
constexpr const char* kLamentBegging =
    "ぞ～～～～～る～～～～～\n１００回も倒されたのよ。\nもう許して・・・\nお願いだから・・・";
constexpr const char* kLaterLaments[3] = {
    kLamentSix,
    "もう、あなたが満足するまで付き合\nってあげる。",
    "あなたは私を倒すことで興奮を覚え\nる変態さんなのね。",
};

constexpr const char* kUnknownKind = "エラーメッセージだぞ。";

// The counter's value before this visit; the visit is counted at once. A damaged play-data file
// may hold any value, so the count stops at the top instead of wrapping.
int CountVisit(int counter) {
    int32_t& value = cPlayData::GetInstance().progress[static_cast<size_t>(counter)];
    const int before = value;
    if (value < INT32_MAX) ++value;
    return before;
}

// A counter outside the fixed sequence (below it only from a damaged file) takes the random
// picks, never an entry outside a table.
bool InSequence(int count, int length) {
    return count >= 0 && count < length;
}

const char* ChooseGeneral() {
    const int count = CountVisit(kCounterGeneral);
    const char* text;
    if (count == 10) {
        text = kLesson10;
    } else if (count == 50) {
        text = kLesson50;
    } else if (InSequence(count, 10)) {
        text = kTips[count];
    } else {
        text = kTips[GetRandomInt(9)];
    }
    if (cPlayData::GetInstance().playTime >= kVeteranSeconds) {
        if (GetRandomInt(100) == 100) {
            text = kPraise;
        } else if (GetRandomInt(100) == 100) {
            text = kScold;
        }
    }
    return text;
}

const char* ChooseSection(int section) {
    switch (section) {
        case 2:
        case 4:
        case 6: {
            const int count = CountVisit(kCounterBoss);
            return kBossAdvice[((count % 4) + 4) % 4];
        }
        case 1:
        case 3:
        case 5: {
            const int count = CountVisit(kCounterRoute);
            if (InSequence(count, 4)) return kRouteAdvice[count];
            return kSecretAdvice[section / 2][count & 1];
        }
        default:
            return "";  // no advice after other sections, and no visit counted
    }
}

const char* ChooseTaunt() {
    const int count = CountVisit(kCounterTaunt);
    if (InSequence(count, 12)) return kTaunts[count];
    return kLaterTaunts[GetRandomInt(4)];
}

const char* ChooseLament() {
    const int count = CountVisit(kCounterLament);
    if (count == kLamentBeggingVisit) return kLamentBegging;
    if (InSequence(count, 12)) return kLaments[count];
    return kLaterLaments[GetRandomInt(2)];
}

}  // namespace

std::unique_ptr<cMenuTask> MakeMenuOnePoint(int kind, bool leaveFlag, bool continueFlag) {
    return std::make_unique<cMenu_OnePoint>(kind, leaveFlag, continueFlag);
}

cMenu_OnePoint::cMenu_OnePoint(int kind, bool leaveFlag, bool continueFlag)
    : kind(kind), leaveFlag(leaveFlag), continueFlag(continueFlag) {
    if (!continueFlag) GetGameControl().End();
    g_pMenuMgr->SetBackdropAlpha(0);
    ChooseAdvice();
}

void cMenu_OnePoint::ChooseAdvice() {
    switch (kind) {
        case kGeneral:
            picture = "OnePoint";
            text = ChooseGeneral();
            break;
        case kSection:
            picture = "OnePoint";
            text = ChooseSection(GetGameControl().GetPlayParams().section);
            break;
        case kEnding:
            picture = "OnePoint";
            text = kEndingAdvice;
            break;
        case kExtraTaunt:
            picture = "OnePointZ";
            text = ChooseTaunt();
            break;
        case kExtraLament:
            picture = "OnePointZ";
            text = ChooseLament();
            break;
        default:
            text = kUnknownKind;
            break;
    }
}

bool cMenu_OnePoint::Update() {
    cScreenSystem& screen = cScreenSystem::GetInstance();
    if (leaving) {
        if (screen.IsTransitionDone()) {
            HandOver();
            screen.StartTransitionUp(false);
        }
        return true;
    }
    if (counter > kGuardFrames && (cInputSystem::GetInstance().deviceMask & kCloseMask) != 0) {
        leaving = 1;
        screen.StartTransitionDown(false);
    }
    ++counter;
    return true;
}

// Under the black cover: on to the next section, or out of the game.
void cMenu_OnePoint::HandOver() {
    cGameControl& game = GetGameControl();
    if (continueFlag) {
        game.NextSection();
        g_pMenuMgr->RequestClear();
        return;
    }
    g_pMenuMgr->RequestSceneChange(game.GetPlayParams().mode, leaveFlag);
}

void cMenu_OnePoint::Draw() {
    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    SetBlendMode(BlendNone, 255);
    DrawRect(0, 0, geometry.screenWidth, geometry.screenHeight, 0x000000, 1);
    if (picture != nullptr) DrawImage(0, 0, cMenuSystem::GetInstance().GetHandle(picture), 1);
    DrawTextWithFont(240, 335, text.c_str(), 0xFFFFFF, cFontSystem::GetInstance().Get(3), 0, 0);
}
