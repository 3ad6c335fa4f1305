// The blocks of the help dialog: a heading, a line break, then the body after one
// ideographic space.
#pragma once

namespace help {

// Adjacent literals join into one string, so the only line break in it is the \n after the
// heading.
inline constexpr const char kContents[] =
    "■内容\n"
    "\u3000このプログラムは方程式の中で、代数的解法で解くことのできる係数が複素数の一次方程式"
    "から四次方程式までを複素数の範囲で解くものです。";

inline constexpr const char kUsage[] =
    "■使用方法\n"
    "\u3000[Input]をクリックし、方程式の係数を決定して下さい。その後、係数を確認の上、"
    "[Solve]ボタンをクリックすると、解が表示されます。";

// Zeros above the wanted power make FindDegree pass over them: 0, 0, 1, −3, 2 is solved as a
// quadratic. An empty field holds no number.
inline constexpr const char kCaution[] =
    "■注意\n"
    "\u3000係数決定の際、自分が解きたい方程式の最高次数より大きい次数の係数は、空欄ではなく、"
    "「０」を入力して下さい。また、解のない方程式は不正と見なされます。";

inline constexpr const char kFeatures[] =
    "■便利な機能\n"
    "\u3000解が表示されたら、[Option]メニューの[Graph]で解を図に表示できます。解の欄に"
    "マウスを合わせると（またはCtrl+1～Ctrl+4で）、解1～解4の全精度の値、厳密値、誤差の"
    "上限が表示されます。Ctrl+Cで四つの解を表示のまま、Ctrl+Shift+Cで全精度でコピーできます。";

inline constexpr const char kRights[] =
    "■著作権等\n"
    "\u3000Copyright (c) 2026 Velquor developers. このプログラムはMITライセンスのもとで配布する"
    "フリーソフトウェアです。著作権表示と許諾表示を残す限り、どなたでも無料で使用、複製、改変、"
    "再配布できます。";

inline constexpr const char kFinally[] =
    "■最後に\n"
    "\u3000このプログラムによって生じる不都合等は、一切責任を負いかねますので、"
    "御自分の責任でご利用下さい。";

// Unlike the blocks above, a single line with no heading, line break or leading ideographic space.
inline constexpr const char kStart[] = "それでは、↓を押してご利用下さい。";

} // namespace help
