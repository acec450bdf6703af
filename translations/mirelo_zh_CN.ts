<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Cli</name>
    <message>
        <source>unknown option %1</source>
        <translation>未知的选项 %1</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 给了两次</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 不带值</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 需要一个值</translation>
    </message>
    <message>
        <source>%1 needs a value that is not empty</source>
        <translation>%1 需要一个非空的值</translation>
    </message>
    <message>
        <source>missing argument; usage: mirelo-ani %1 %2</source>
        <translation>缺少参数；用法：mirelo-ani %1 %2</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>多余的参数 %1</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <translation>请看 &apos;%1 --help&apos;。</translation>
    </message>
    <message>
        <source>-o %1 would replace %2, which this command reads; choose another output</source>
        <translation>-o %1 会替换本命令读取的 %2；请另选输出</translation>
    </message>
    <message>
        <source>--orientation takes horizontal or vertical</source>
        <translation>--orientation 取 horizontal 或 vertical</translation>
    </message>
    <message>
        <source>-o OUT.ani is needed</source>
        <translation>需要 -o OUT.ani</translation>
    </message>
    <message>
        <source>-o %1: build writes an animation file; give a name ending in .ani</source>
        <translation>-o %1：build 写出动画文件；请给以 .ani 结尾的名字</translation>
    </message>
    <message>
        <source>%1; nothing written</source>
        <translation>%1；什么也没有写出</translation>
    </message>
    <message>
        <source>%1 in any case, or the model box&apos;s text (&quot;%2&quot;), or the row 0 to %3</source>
        <translation>%1，不分大小写，或型号框的文字（&quot;%2&quot;），或行号 0 到 %3</translation>
    </message>
    <message>
        <source>Write the animation file the window would save for the described project.</source>
        <translation>写出窗口为所描述的项目保存的动画文件。</translation>
    </message>
    <message>
        <source>--serpentine and --no-serpentine exclude each other</source>
        <translation>--serpentine 与 --no-serpentine 不能同时使用</translation>
    </message>
    <message>
        <source>--tone takes linear or perceptual</source>
        <translation>--tone 取 linear 或 perceptual</translation>
    </message>
    <message>
        <source>--levels takes B,W (0 &lt;= B &lt; W &lt;= 255) or auto</source>
        <translation>--levels 取 B,W（0 &lt;= B &lt; W &lt;= 255）或 auto</translation>
    </message>
    <message>
        <source>--gamma takes %1 to %2</source>
        <translation>--gamma 取 %1 到 %2</translation>
    </message>
    <message>
        <source>--sharpen takes AMOUNT (0 to %1) or AMOUNT,RADIUS (RADIUS %2 to %3 pixels)</source>
        <translation>--sharpen 取 AMOUNT（0 到 %1）或 AMOUNT,RADIUS（RADIUS 为 %2 到 %3 像素）</translation>
    </message>
    <message>
        <source>%1: the gallery could not be encoded</source>
        <translation>%1：无法编码方法一览图</translation>
    </message>
    <message>
        <source>-o OUT.bmp is needed</source>
        <translation>需要 -o OUT.bmp</translation>
    </message>
    <message>
        <source>-o %1: convert writes a 1-bit BMP only; give a name ending in .bmp</source>
        <translation>-o %1：convert 只写出单色 BMP；请给以 .bmp 结尾的名字</translation>
    </message>
    <message>
        <source>--threshold and --dither exclude each other</source>
        <translation>--threshold 与 --dither 不能同时使用</translation>
    </message>
    <message>
        <source>--threshold takes a grey level %1 to %2</source>
        <translation>--threshold 取灰度 %1 到 %2</translation>
    </message>
    <message>
        <source>--dither takes %1</source>
        <translation>--dither 取 %1</translation>
    </message>
    <message>
        <source>%1 takes %2 to %3</source>
        <translation>%1 取 %2 到 %3</translation>
    </message>
    <message>
        <source>--fit and --lcd exclude each other</source>
        <translation>--fit 与 --lcd 不能同时使用</translation>
    </message>
    <message>
        <source>--fit takes WxH, each 1 to %1</source>
        <translation>--fit 取 WxH，各为 1 到 %1</translation>
    </message>
    <message>
        <source>--lcd takes WxH (up to %1x%2) or a model: %3, in any case</source>
        <translation>--lcd 取 WxH（最大 %1x%2）或型号：%3，不分大小写</translation>
    </message>
    <message>
        <source>%1; --fit WxH scales it down</source>
        <translation>%1；可用 --fit WxH 缩小</translation>
    </message>
    <message>
        <source>%1: error figure %2 (%3)</source>
        <translation>%1：误差值 %2（%3）</translation>
    </message>
    <message>
        <source>%1, in any case</source>
        <translation>%1，不分大小写</translation>
    </message>
    <message>
        <source>Turn any picture Qt reads into a 1-bit BMP that the window admits.</source>
        <translation>把 Qt 能读的任何图片转换成窗口能载入的单色位图。</translation>
    </message>
    <message>
        <source>PNG, JPEG, GIF, BMP of any depth and the other formats Qt reads; of an animation, its first frame.
Transparent parts count as white. Each pixel&apos;s grey level (0 black to 255 white, its colours as
a person sees them) decides, after brightness and contrast: by a threshold (a level below it is
dark; by default the picture&apos;s own, found by Otsu&apos;s method from its levels before brightness and
contrast) or by a dither. The result keeps the picture&apos;s size, at most %1 x %1, unless --fit or
--lcd scales it. A picture may have at most %2 megapixels; JPEG and PNG are decoded at a
reduced size, any other format is read whole and may have at most %3. It is always a BMP: an
output name that does not end in .bmp is refused.

Options:
  -o OUT.bmp                the bitmap to write
  --fit WxH                 scale to fit inside W x H (each 1 to %1), keeping the aspect
  --lcd WxH|MODEL           scale to fit inside the LCD: its size (up to %4x%5) or a model
                            (%6)
  --threshold N             grey levels below N (%7 to %8) are dark
  --dither METHOD           threshold (the default: Otsu&apos;s or --threshold), error diffusion
                            (floyd-steinberg, jarvis, stucki, burkes, sierra, sierra2,
                            sierra-lite, atkinson, ostromoukhov, zhou-fang, riemersma along a
                            Hilbert curve, dbs: a direct binary search for the result closest
                            to the picture as seen) or a threshold map (bayer2, bayer4, bayer8 also
                            called ordered, bayer16, clustered, blue-noise)
  --serpentine              error diffusion scans every other row right to left (the default)
  --no-serpentine           every row left to right
  --tone linear|perceptual  mix in linear light (the default: a grey keeps the light it stands
                            for) or in grey levels (a grey of 128 half dark)
  --levels B,W|auto         black and white points (0 &lt;= B &lt; W &lt;= 255), or the picture&apos;s own
  --gamma G                 %13 to %14: levels to the power 1/G, so above 1 lightens
  --sharpen AMOUNT[,RADIUS] unsharp mask: AMOUNT 0 to %15, RADIUS in pixels (1 unless given)
  --brightness N            %9 to %10: adds N x 2.55 to every level
  --contrast N              %11 to %12: spreads the levels around 128 by 2^(N/25), so 25 doubles
                            the spread and -25 halves it
  --invert                  swap dark and light
  --report                  print the error figure: the RMS difference, in percent of white,
                            of picture and result in linear light blurred by sigma 1.2 pixels
  --gallery OUT.png         also write every method side by side, each with its figure
%16</source>
        <translation>PNG、JPEG、GIF、任意位深的 BMP 以及 Qt 能读的其他格式；动画取第一帧。透明部分算作白色。
每个像素的灰度（0 黑到 255 白，按人眼所见的颜色）在亮度和对比度之后决定它的明暗：按阈值
（低于阈值为暗；默认为图片自己的阈值，由大津法根据亮度和对比度之前的灰度求出）或按抖动。
结果保持图片的大小，最大 %1 x %1，除非用 --fit 或 --lcd 缩放。图片最多 %2 百万像素；JPEG 和
PNG 以缩小的尺寸解码，其他格式整张读入，最多 %3。输出总是 BMP：不以 .bmp 结尾的输出名字会被拒绝。

选项：
  -o OUT.bmp                要写出的位图
  --fit WxH                 缩放到 W x H 之内（各为 1 到 %1），保持宽高比
  --lcd WxH|MODEL           缩放到 LCD 之内：LCD 的大小（最大 %4x%5）或型号
                            （%6）
  --threshold N             灰度低于 N（%7 到 %8）为暗
  --dither METHOD           阈值（默认：大津法或 --threshold）、误差扩散
                            （floyd-steinberg、jarvis、stucki、burkes、sierra、sierra2、
                            sierra-lite、atkinson、ostromoukhov、zhou-fang、沿 Hilbert 曲线的
                            riemersma、dbs：直接二值搜索，求与人眼所见最接近的结果）
                            或阈值图（bayer2、bayer4、bayer8 也叫 ordered、bayer16、
                            clustered、blue-noise）
  --serpentine              误差扩散隔行从右向左扫描（默认）
  --no-serpentine           每行都从左向右
  --tone linear|perceptual  在线性光中混合（默认：灰色保持它所代表的亮度）或按灰度值混合
                            （灰度 128 为一半暗）
  --levels B,W|auto         黑点和白点（0 &lt;= B &lt; W &lt;= 255），或取图片自己的
  --gamma G                 %13 到 %14：灰度取 1/G 次方，大于 1 变亮
  --sharpen AMOUNT[,RADIUS] 锐化：AMOUNT 0 到 %15，RADIUS 以像素计（不给则为 1）
  --brightness N            %9 到 %10：每个灰度加 N x 2.55
  --contrast N              %11 到 %12：以 128 为中心按 2^(N/25) 拉开灰度，25 加倍，-25 减半
  --invert                  明暗互换
  --report                  输出误差值：图片与结果在线性光中经 sigma 1.2 像素模糊后的均方根差，
                            以白色的百分比计
  --gallery OUT.png         另外把每种方法并排写出，各带误差值
%16</translation>
    </message>
    <message>
        <source>-o DIR is needed</source>
        <translation>需要 -o DIR</translation>
    </message>
    <message>
        <source>1 picture</source>
        <translation>1 张图片</translation>
    </message>
    <message>
        <source>%1 pictures</source>
        <translation>%1 张图片</translation>
    </message>
    <message>
        <source>%1: %2, %3 (the other orientation fits too)</source>
        <translation>%1：%2，%3（另一方向也吻合）</translation>
    </message>
    <message>
        <source>%1: %2, %3</source>
        <translation>%1：%2，%3</translation>
    </message>
    <message>
        <source>the name field comes back when the output is named %1:</source>
        <translation>输出命名为 %1 时名称字段可以复原：</translation>
    </message>
    <message>
        <source>Write an animation file&apos;s pictures as BMP files and a description that build takes.</source>
        <translation>把动画文件的图片写成 BMP 文件，并写出 build 能用的描述文件。</translation>
    </message>
    <message>
        <source>Each picture becomes a 1-bit BMP (picture01.bmp ...) in the layout the window admits, and
description.json lists them with their motion. Building that description into a file of the
name printed gives back the same bytes, for every file the window writes: the horizontal
encoding&apos;s padding bits are kept in the bitmaps&apos; row padding.

A file written elsewhere may hold values a description cannot: each is listed, the nearest value
is written instead, and the exit code is 1.

Options:
  -o DIR                    the folder to write into (created when missing); the set is written
                            whole or not at all, and other files in the folder are left alone
  --orientation ORIENT      read the blocks as horizontal or vertical (see info)
</source>
        <translation>每张图片写成窗口能载入的单色位图（picture01.bmp ...），description.json 列出它们和它们的
运动。把这个描述文件生成为所显示名字的文件，对窗口写出的每个文件都能得到相同的字节：水平编码的
填充位保存在位图每行的填充位里。

别处写出的文件可能含有描述文件无法表示的值：每个都会列出，改写为最接近的值，退出码为 1。

选项：
  -o DIR                    写入的文件夹（不存在时创建）；这一组文件要么整个写出，要么不写，
                            文件夹里的其他文件不动
  --orientation ORIENT      按 horizontal 或 vertical 读取各块（见 info）
</translation>
    </message>
    <message>
        <source>infinite (65535, played as 655.35 s)</source>
        <translation>无限（65535，播放为 655.35 s）</translation>
    </message>
    <message>
        <source>read as %1 (forced); the blocks fit</source>
        <translation>按 %1 读取（指定）；各块吻合</translation>
    </message>
    <message>
        <source>the model code&apos;s</source>
        <translation>型号代码的方向</translation>
    </message>
    <message>
        <source>not the model code&apos;s</source>
        <translation>不是型号代码的方向</translation>
    </message>
    <message>
        <source>%1 (%2); the other orientation fits too</source>
        <translation>%1（%2）；另一方向也吻合</translation>
    </message>
    <message>
        <source>%1 (%2); only this orientation fits</source>
        <translation>%1（%2）；只有这个方向吻合</translation>
    </message>
    <message>
        <source>%1: %2 bytes</source>
        <translation>%1：%2 字节</translation>
    </message>
    <message>
        <source>orientation  %1</source>
        <translation>方向         %1</translation>
    </message>
    <message>
        <source>model code   %1 (%2)</source>
        <translation>型号代码     %1（%2）</translation>
    </message>
    <message>
        <source>no known model</source>
        <translation>没有已知的型号</translation>
    </message>
    <message>
        <source>name         &quot;%1&quot; (%2 bytes)</source>
        <translation>名称         &quot;%1&quot;（%2 字节）</translation>
    </message>
    <message>
        <source>company      &quot;%1&quot;</source>
        <translation>公司         &quot;%1&quot;</translation>
    </message>
    <message>
        <source>pictures     %1</source>
        <translation>图片         %1</translation>
    </message>
    <message>
        <source>loop count   %1 (for ever)</source>
        <translation>循环次数     %1（无限）</translation>
    </message>
    <message>
        <source>loop count   %1</source>
        <translation>循环次数     %1</translation>
    </message>
    <message>
        <source>block %1 at offset %2: %3x%4, %5 data bytes</source>
        <translation>第 %1 块，偏移 %2：%3x%4，%5 数据字节</translation>
    </message>
    <message>
        <source>  start %1  end %2  step %3</source>
        <translation>  起点 %1  终点 %2  步长 %3</translation>
    </message>
    <message>
        <source>  delay %1  moveClear %2  dispClear %3</source>
        <translation>  停留 %1  moveClear %2  dispClear %3</translation>
    </message>
    <message>
        <source>note: %1</source>
        <translation>注意：%1</translation>
    </message>
    <message>
        <source>Show the header and every picture block of an animation file.</source>
        <translation>显示动画文件的文件头和每个图片块。</translation>
    </message>
    <message>
        <source>The file does not record the orientation its pictures were encoded for. The one the model code
goes with (%1) is tried first, then the other; the one whose
blocks add up exactly to the file&apos;s size is shown. A file that fits neither is reported with the
offset where it stops fitting, and exit code 1. Notes list values the window would not write.

Options:
  --json                    print one JSON object instead of text
  --orientation ORIENT      read the blocks as horizontal or vertical, nothing else
</source>
        <translation>文件不记录图片编码时的方向。先试型号代码对应的方向（%1），再试另一个；显示各块加起来
恰好等于文件大小的那个方向。两个方向都不吻合的文件会报告从哪个偏移开始不吻合，退出码为 1。
注意列出窗口不会写出的值。

选项：
  --json                    输出一个 JSON 对象而不是文字
  --orientation ORIENT      只按 horizontal 或 vertical 读取各块
</translation>
    </message>
    <message>
        <source>only the first 20 of %1 pictures play</source>
        <translation>%1 张图片中只播放前 20 张</translation>
    </message>
    <message>
        <source>--lcd takes WxH, W 1 to %1 and H 1 to %2</source>
        <translation>--lcd 取 WxH，W 为 1 到 %1，H 为 1 到 %2</translation>
    </message>
    <message>
        <source>--loops takes a number of passes, %1 to %2</source>
        <translation>--loops 取播放遍数，%1 到 %2</translation>
    </message>
    <message>
        <source>--scale takes 1 to %1</source>
        <translation>--scale 取 1 到 %1</translation>
    </message>
    <message>
        <source>--max-frames takes 1 to 1000000</source>
        <translation>--max-frames 取 1 到 1000000</translation>
    </message>
    <message>
        <source>%1: cannot be read as a 1-bit bitmap</source>
        <translation>%1：无法作为单色位图读取</translation>
    </message>
    <message>
        <source>1 pass</source>
        <translation>1 遍</translation>
    </message>
    <message>
        <source>%1 passes</source>
        <translation>%1 遍</translation>
    </message>
    <message>
        <source>%1: %2 frames from %3 steps, %4 s, %5, loops for ever</source>
        <translation>%1：%2 帧，来自 %3 步，%4 s，%5，无限循环</translation>
    </message>
    <message>
        <source>%1: %2 frames from %3 steps, %4 s, %5</source>
        <translation>%1：%2 帧，来自 %3 步，%4 s，%5</translation>
    </message>
    <message>
        <source>Usage: mirelo-ani [--lang zh|en] COMMAND [ARGUMENTS]
Builds, inspects, plays and prepares boot animations (*.ani) for the monochrome LCD of
handheld dictionaries, with the same rules as the mirelo window.

Commands:
</source>
        <translation>用法：mirelo-ani [--lang zh|en] COMMAND [ARGUMENTS]
为电子词典的单色 LCD 生成、查看、播放和准备开机动画（*.ani），规则与 mirelo 窗口相同。

命令：
</translation>
    </message>
    <message>
        <source>
Options:
  --lang zh|en  the language of messages and help, Chinese or English; by default the locale&apos;s
                (LC_ALL, LC_MESSAGES, LANG): Chinese for zh*, English for any other and for C
  --help        this overview
  --version     the program&apos;s version

&apos;mirelo-ani COMMAND --help&apos; tells more of each. Exit codes: 0 done, 1 failed, 2 wrong usage.
</source>
        <translation>
选项：
  --lang zh|en  消息和帮助的语言，中文或英文；默认按区域设置（LC_ALL、LC_MESSAGES、LANG）：
                zh* 为中文，其他和 C 为英文
  --help        本概览
  --version     程序的版本

&apos;mirelo-ani COMMAND --help&apos; 说明每个命令的详情。退出码：0 完成，1 失败，2 用法错误。
</translation>
    </message>
    <message>
        <source>Usage: mirelo-ani %1 %2</source>
        <translation>用法：mirelo-ani %1 %2</translation>
    </message>
    <message>
        <source>--lang needs a value</source>
        <translation>--lang 需要一个值</translation>
    </message>
    <message>
        <source>--lang takes zh or en</source>
        <translation>--lang 取 zh 或 en</translation>
    </message>
    <message>
        <source>no command &apos;%1&apos;</source>
        <translation>没有命令 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>no command &apos;%1&apos; (build, info, extract, render, convert)</source>
        <translation>没有命令 &apos;%1&apos;（build、info、extract、render、convert）</translation>
    </message>
    <message>
        <source>
A video (MP4, MOV, WebM, Matroska, AVI or an animated WebP) gives N frames for N consecutive
slots: one 1-bit BMP each (NAME-01.bmp ...) and a description.json that build takes, written
into DIR as one set, whole or not at all. The frames are picked evenly over the range, or where
the picture changes most, and each holds until the next one&apos;s time (in 10 ms units), so that
the slots play the range in its own time. They are converted as pictures are, fitted inside
the model&apos;s LCD unless --fit or --lcd says otherwise, and share one threshold map, so that what
stands still in the video stands still on the LCD: a two-tone video gets one threshold (Otsu&apos;s
over every frame), any other the blue-noise map, unless --threshold or --dither is given.
The description&apos;s model is the one
--lcd names, else %1. A frame may have at most %2 million pixels; a damaged file is refused
with FFmpeg&apos;s reason.
  --frames N                take N frames (1 to %3) of the video into DIR
  --from TIME               the range&apos;s start: seconds (2.5) or minutes:seconds (1:02.5); default 0
  --to TIME                 the range&apos;s end; default the video&apos;s end
  --pick even|scenes        the frames shown at N even times (the default), or the first frame
                            and the N - 1 that differ most from the frame before them
</source>
        <translation>
视频（MP4、MOV、WebM、Matroska、AVI 或 WebP 动画）给 N 个相邻的图片位 N 帧：每帧一个单色位图
（NAME-01.bmp ...）和一个 build 能用的 description.json，作为一组写进 DIR，要么整个写出，要么不写。
帧在范围内均匀选取，或选在画面变化最大处，每帧停留到下一帧的时间（以 10 毫秒计），使这些图片位
按原来的时间播放这个范围。帧像图片一样转换，除非 --fit 或 --lcd 另有指定，否则缩放到型号的 LCD
之内，并共用一个阈值图，使视频中静止的部分在 LCD 上也静止：双色视频用一个阈值（对所有帧用大津法），
其他用 blue-noise 阈值图，除非给了 --threshold 或 --dither。
描述文件的型号为 --lcd 所指的型号，否则为 %1。一帧最多 %2 百万像素；损坏的文件会被拒绝，并给出
FFmpeg 的原因。
  --frames N                从视频取 N 帧（1 到 %3）写进 DIR
  --from TIME               范围的开始：秒（2.5）或分:秒（1:02.5）；默认 0
  --to TIME                 范围的结束；默认为视频的结尾
  --pick even|scenes        在 N 个均匀的时间点显示的帧（默认），或第一帧加上与前一帧差别
                            最大的 N - 1 帧
</translation>
    </message>
    <message>
        <source>%1 is a video: --frames N (1 to %2) says how many frames to take</source>
        <translation>%1 是视频：用 --frames N（1 到 %2）说明取多少帧</translation>
    </message>
    <message>
        <source>--frames takes 1 to %1, one slot each</source>
        <translation>--frames 取 1 到 %1，每帧一个图片位</translation>
    </message>
    <message>
        <source>--from takes a time: seconds (2.5) or minutes:seconds (1:02.5)</source>
        <translation>--from 取时间：秒（2.5）或分:秒（1:02.5）</translation>
    </message>
    <message>
        <source>--to takes a time: seconds (2.5) or minutes:seconds (1:02.5)</source>
        <translation>--to 取时间：秒（2.5）或分:秒（1:02.5）</translation>
    </message>
    <message>
        <source>--to must come after --from</source>
        <translation>--to 必须在 --from 之后</translation>
    </message>
    <message>
        <source>--pick takes even or scenes</source>
        <translation>--pick 取 even 或 scenes</translation>
    </message>
    <message>
        <source>1 frame</source>
        <translation>1 帧</translation>
    </message>
    <message>
        <source>%1 frames</source>
        <translation>%1 帧</translation>
    </message>
    <message>
        <source>%1: %2 of %3 from %4 to %5, for %6</source>
        <translation>%1：%3 的 %2，从 %4 到 %5，用于 %6</translation>
    </message>
    <message>
        <source>the range shows only %1 different frames; each is taken once</source>
        <translation>这个范围只有 %1 个不同的帧；每帧只取一次</translation>
    </message>
    <message>
        <source>%1: written, but building the description will not give back this file:</source>
        <translation>%1：已写出，但由描述文件生成的不会是原来的文件：</translation>
    </message>
    <message>
        <source>%1: the model code belongs to no model; give the LCD size with --lcd WxH</source>
        <translation>%1：型号代码不属于任何型号；请用 --lcd WxH 给出 LCD 大小</translation>
    </message>
    <message>
        <source>%1: nothing to show: no slot holds a picture</source>
        <translation>%1：没有可显示的：没有图片位有图片</translation>
    </message>
    <message>
        <source>-o %1: render writes OUT.gif, OUT.webp, OUT.apng, or PNG frames into DIR/ (or into the folder NAME for NAME.png)</source>
        <translation>-o %1：render 写出 OUT.gif、OUT.webp、OUT.apng，或把 PNG 帧写进 DIR/（NAME.png 则写进文件夹 NAME）</translation>
    </message>
    <message>
        <source>-o OUT.gif, -o OUT.webp, -o OUT.apng or -o DIR/ is needed</source>
        <translation>需要 -o OUT.gif、-o OUT.webp、-o OUT.apng 或 -o DIR/</translation>
    </message>
    <message>
        <source>Play an animation as the window&apos;s preview does, into an animated GIF, WebP or PNG, or PNG frames.</source>
        <translation>像窗口的预览一样播放动画，写成 GIF、WebP 或 PNG 动画，或 PNG 帧。</translation>
    </message>
    <message>
        <source>Every step of a move is one frame of 10 ms; a picture&apos;s hold lengthens the frame it ends on.
Motion, clipping to the LCD, clears and holds are the preview player&apos;s own. The frames begin
with the first picture (the preview&apos;s 100 ms start is left out). An animation that loops for
ever (loop count 255) gives a file that loops for ever; one with a loop count plays that many
passes once. A GIF&apos;s delays are in hundredths of a second; an animated WebP or PNG (.apng,
both lossless) keeps every frame&apos;s duration in ms exactly, 10 ms steps included (an APNG&apos;s
last frame, when the run ends on it, takes the delay of the one before). When the output is a
folder (an existing one, or a name ending in &apos;/&apos;) each frame is a PNG file, frame-00001.png
..., and frames.txt lists them with their durations in ms; NAME.png puts them into the folder
NAME. Frames are written as they are played, and the file or the set of frames replaces what
was there only once it is complete. Any other output name is refused.

Options:
  -o OUT                    OUT.gif, OUT.webp, OUT.apng, or the folder for PNG frames (DIR/ or
                            NAME.png)
  --lcd WxH                 the LCD size, at most %1x%2 as in the window; default the
                            model&apos;s (159x96 or 130x64)
  --loops N                 passes to play at most; default 1 for an endless animation
  --scale N                 each LCD pixel as N x N pixels; default 1
  --max-frames N            stop after N steps (default 20000): a move whose steps never
                            reach its end would play for ever. Hitting it writes what was
                            played, says why, and exits with 1
</source>
        <translation>移动的每一步是一帧 10 毫秒；图片的停留时间加长它结束时的那一帧。运动、按 LCD 裁剪、清屏和
停留都与预览播放器相同。帧从第一张图片开始（预览开头的 100 毫秒不算）。无限循环的动画（循环
次数 255）得到无限循环的文件；有循环次数的动画把那么多遍播放一次。GIF 的延时以百分之一秒计；
WebP 动画或 PNG 动画（.apng，都是无损的）按毫秒精确保留每一帧的时长，10 毫秒的步也一样（播放
在 APNG 的最后一帧结束时，这一帧取前一帧的延时）。输出为文件夹（已有的文件夹，或以 &apos;/&apos; 结尾
的名字）时每帧是一个 PNG 文件 frame-00001.png ...，frames.txt 列出它们和以毫秒计的时长；NAME.png
把它们放进文件夹 NAME。帧边播放边写出，文件或这组帧完成后才替换原有的。其他输出名字会被拒绝。

选项：
  -o OUT                    OUT.gif、OUT.webp、OUT.apng，或 PNG 帧的文件夹（DIR/ 或 NAME.png）
  --lcd WxH                 LCD 大小，最大 %1x%2，与窗口相同；默认为型号的
                            （159x96 或 130x64）
  --loops N                 最多播放的遍数；无限循环的动画默认 1
  --scale N                 每个 LCD 像素画成 N x N 像素；默认 1
  --max-frames N            N 步后停止（默认 20000）：步长永远到不了终点的移动会一直播放下去。
                            达到上限时写出已播放的部分，说明原因，退出码为 1
</translation>
    </message>
    <message>
        <source>The description is a JSON object:
  {&quot;model&quot;: &quot;K10&quot;, &quot;orientation&quot;: &quot;horizontal&quot;, &quot;times&quot;: 255,
   &quot;slots&quot;: [{&quot;slot&quot;: 1, &quot;picture&quot;: &quot;logo.bmp&quot;, &quot;start&quot;: [-50, 10], &quot;end&quot;: [0, 10],
              &quot;step&quot;: [5, 0], &quot;delay&quot;: 20, &quot;moveClear&quot;: false, &quot;dispClear&quot;: true}]}
model        %1
orientation  &quot;horizontal&quot; or &quot;vertical&quot;; default the model&apos;s
times        loop count %2 to %3 (%3 loops for ever); default %3
slot         1 to %4, each at most once
picture      a 1-bit BMP the window admits; relative to the description&apos;s folder
start, end   [x, y], each %5 to %6; default [0, 0]
step         [x, y] pixels per step, each %7 to %8; default [0, 0]
delay        hold in units of 10 ms, %9 to %10, or &quot;infinite&quot;; default %11
moveClear    clear the LCD before each step; dispClear: before the picture; default false
disabled     true: the slot is set aside, checked but not built; default false

The output&apos;s file name gives the name field, as when the window saves it. The file is replaced
whole or not at all; on any error nothing is written. An output name that does not end in .ani
is refused, and so is one that is the description or one of its pictures.

Options:
  -o OUT.ani   the animation file to write
</source>
        <translation>描述文件是一个 JSON 对象：
  {&quot;model&quot;: &quot;K10&quot;, &quot;orientation&quot;: &quot;horizontal&quot;, &quot;times&quot;: 255,
   &quot;slots&quot;: [{&quot;slot&quot;: 1, &quot;picture&quot;: &quot;logo.bmp&quot;, &quot;start&quot;: [-50, 10], &quot;end&quot;: [0, 10],
              &quot;step&quot;: [5, 0], &quot;delay&quot;: 20, &quot;moveClear&quot;: false, &quot;dispClear&quot;: true}]}
model        %1
orientation  &quot;horizontal&quot; 或 &quot;vertical&quot;；默认为型号的方向
times        循环次数 %2 到 %3（%3 为无限循环）；默认 %3
slot         1 到 %4，每个最多出现一次
picture      窗口能载入的单色位图（1 位 BMP）；相对于描述文件所在的文件夹
start, end   [x, y]，各为 %5 到 %6；默认 [0, 0]
step         [x, y] 每步移动的像素，各为 %7 到 %8；默认 [0, 0]
delay        停留时间，单位 10 毫秒，%9 到 %10，或 &quot;infinite&quot;；默认 %11
moveClear    每步之前清屏；dispClear：显示图片之前清屏；默认 false
disabled     true：该位置停用，照样检查但不写入动画；默认 false

输出文件的名字决定名称字段，与窗口保存时相同。文件要么整个替换，要么不动；出错时什么也不写。
不以 .ani 结尾的输出名字会被拒绝，描述文件本身或它的某张图片作为输出也会被拒绝。

选项：
  -o OUT.ani   要写出的动画文件
</translation>
    </message>
</context>
<context>
    <name>Reason</name>
    <message>
        <source> and </source>
        <translation>和</translation>
    </message>
    <message>
        <source>truncated header: %1 bytes, the header alone takes %2</source>
        <translation>文件头不完整：只有 %1 字节，文件头就要 %2 字节</translation>
    </message>
    <message>
        <source>not an animation file: it does not begin with &quot;ANI&quot; and a zero byte</source>
        <translation>不是动画文件：开头不是“ANI”和一个零字节</translation>
    </message>
    <message>
        <source>block %1 of %2 needs an %3-byte head at offset %4 (%5), %6 bytes remain</source>
        <translation>第 %1 块（共 %2 块）在偏移 %4（%5）处需要 %3 字节的块头，只剩 %6 字节</translation>
    </message>
    <message>
        <source>block %1 of %2 at offset %3 (%4) is %5x%6: needs %7 data bytes, %8 remain</source>
        <translation>第 %1 块（共 %2 块）在偏移 %3（%4）处为 %5x%6：需要 %7 字节数据，只剩 %8 字节</translation>
    </message>
    <message>
        <source>%1 bytes follow the last of the %2 blocks at offset %3 (%4)</source>
        <translation>%2 块中的最后一块之后，偏移 %3（%4）处还有 %1 字节</translation>
    </message>
    <message>
        <source>the blocks do not fit the file as </source>
        <translation>各块与文件不符，按</translation>
    </message>
    <message>
        <source>the blocks fit the file in neither orientation; </source>
        <translation>各块按两种方向都与文件不符；</translation>
    </message>
    <message>
        <source>%1: breaks at offset %2: %3</source>
        <translation>%1：在偏移 %2 处出错：%3</translation>
    </message>
    <message>
        <source>a boolean</source>
        <translation>布尔值</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>a string</source>
        <translation>字符串</translation>
    </message>
    <message>
        <source>an array</source>
        <translation>数组</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>对象</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>空</translation>
    </message>
    <message>
        <source>not a BMP file</source>
        <translation>不是 BMP 文件</translation>
    </message>
    <message>
        <source>not a 1-bit bitmap; mirelo-ani convert turns a picture into one</source>
        <translation>不是单色（1 位）位图；mirelo-ani convert 可把图片转换为单色位图</translation>
    </message>
    <message>
        <source>wider than %1 pixels</source>
        <translation>宽度超过 %1 像素</translation>
    </message>
    <message>
        <source>taller than %1 pixels</source>
        <translation>高度超过 %1 像素</translation>
    </message>
    <message>
        <source>no pixels</source>
        <translation>没有像素</translation>
    </message>
    <message>
        <source>compressed</source>
        <translation>是压缩的位图</translation>
    </message>
    <message>
        <source>its pixel data is cut short</source>
        <translation>像素数据不完整</translation>
    </message>
    <message>
        <source>%1 is longer than any path the system opens</source>
        <translation>%1 比系统能打开的任何路径都长</translation>
    </message>
    <message>
        <source>unknown key (known keys: %1)</source>
        <translation>未知的键（已知的键：%1）</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 到 %2</translation>
    </message>
    <message>
        <source>must be a whole number from %1, not %2</source>
        <translation>应为 %1 的整数，而不是%2</translation>
    </message>
    <message>
        <source>%1 is not a whole number</source>
        <translation>%1 不是整数</translation>
    </message>
    <message>
        <source>%1 is out of range %2</source>
        <translation>%1 超出范围 %2</translation>
    </message>
    <message>
        <source>must be an array of two whole numbers [x, y], not %1</source>
        <translation>应为两个整数组成的数组 [x, y]，而不是%1</translation>
    </message>
    <message>
        <source>%1 values</source>
        <translation>%1 个值</translation>
    </message>
    <message>
        <source>must be true or false, not %1</source>
        <translation>应为 true 或 false，而不是%1</translation>
    </message>
    <message>
        <source>%1 is not a model: %2 (in any case, or the model box&apos;s text, such as &quot;%3&quot;), or a row number 0 to %4</source>
        <translation>%1 不是机型：应为 %2（不分大小写，或机型框中的文字，如“%3”），或行号 0 到 %4</translation>
    </message>
    <message>
        <source>must be an array of two whole numbers [width, height], not %1</source>
        <translation>应为两个整数组成的数组 [宽, 高]，而不是%1</translation>
    </message>
    <message>
        <source>must be an object, not %1</source>
        <translation>应为对象，而不是%1</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>缺少</translation>
    </message>
    <message>
        <source>must be the path of a BMP file, not %1</source>
        <translation>应为 BMP 文件的路径，而不是%1</translation>
    </message>
    <message>
        <source>an empty string</source>
        <translation>空字符串</translation>
    </message>
    <message>
        <source>%1 is neither a whole number %2 to %3 nor &quot;infinite&quot;</source>
        <translation>%1 既不是 %2 到 %3 的整数，也不是“infinite”</translation>
    </message>
    <message>
        <source>not valid JSON at line %1, column %2: %3</source>
        <translation>第 %1 行第 %2 列不是有效的 JSON（Qt：“%3”）</translation>
    </message>
    <message>
        <source>must be a JSON object</source>
        <translation>应为 JSON 对象</translation>
    </message>
    <message>
        <source>missing: the window saves nothing without a model</source>
        <translation>缺少：窗口不会保存没有机型的工程</translation>
    </message>
    <message>
        <source>must be &quot;horizontal&quot; or &quot;vertical&quot;, not %1</source>
        <translation>应为“horizontal”或“vertical”，而不是%1</translation>
    </message>
    <message>
        <source>must be the path of an animation file, not %1</source>
        <translation>应为动画文件的路径，而不是%1</translation>
    </message>
    <message>
        <source>must be an array of slots, not %1</source>
        <translation>应为图片位组成的数组，而不是%1</translation>
    </message>
    <message>
        <source>empty: the window saves nothing without a picture</source>
        <translation>为空：窗口不会保存没有图片的工程</translation>
    </message>
    <message>
        <source>slot %1 is already given by slots[%2]</source>
        <translation>第 %1 位已由 slots[%2] 给出</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>empty or not readable</source>
        <translation>为空或不可读</translation>
    </message>
    <message>
        <source>, not a regular file</source>
        <translation>，不是普通文件</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>文件或目录不存在</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>权限不够</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>不允许的操作</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>设备上没有空间</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>只读文件系统</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>是一个文件夹</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>不是文件夹</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>文件已存在</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>文件名太长</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>输入/输出错误</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>超出磁盘配额</translation>
    </message>
    <message>
        <source>a regular file</source>
        <translation>普通文件</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>a character device</source>
        <translation>字符设备</translation>
    </message>
    <message>
        <source>a block device</source>
        <translation>块设备</translation>
    </message>
    <message>
        <source>a FIFO</source>
        <translation>FIFO 管道</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>套接字</translation>
    </message>
    <message>
        <source>%1 bytes is larger than the %2 bytes expected at most</source>
        <translation>%1 字节，超过了最多 %2 字节</translation>
    </message>
    <message>
        <source>larger than the %1 bytes expected at most</source>
        <translation>超过了最多 %1 字节</translation>
    </message>
    <message>
        <source>no file name</source>
        <translation>没有文件名</translation>
    </message>
    <message>
        <source>the folder could not be synced: </source>
        <translation>无法同步文件夹：</translation>
    </message>
    <message>
        <source>%1 x %2 is %3 megapixels, more than the %4 a picture may have</source>
        <translation>%1 x %2 共 %3 百万像素，超过了图片最多可有的 %4</translation>
    </message>
    <message>
        <source>an interlaced PNG</source>
        <translation>隔行扫描的 PNG</translation>
    </message>
    <message>
        <source>not a picture Qt reads (%1)</source>
        <translation>不是能读取的图片（Qt：“%1”）</translation>
    </message>
    <message>
        <source>a %1 picture</source>
        <translation>%1 图片</translation>
    </message>
    <message>
        <source>damaged %1: %2</source>
        <translation>%1 文件已损坏（%2）</translation>
    </message>
    <message>
        <source>damaged JPEG: the file ends before its picture does</source>
        <translation>JPEG 文件已损坏：文件在图片结束之前就结束了</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>文件为空</translation>
    </message>
    <message>
        <source>horizontal</source>
        <translation>横向</translation>
    </message>
    <message>
        <source>vertical</source>
        <translation>纵向</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>; </source>
        <translation>；</translation>
    </message>
    <message>
        <source>%1 is refused: %2</source>
        <translation>%1 被拒绝：%2</translation>
    </message>
    <message>
        <source>no folder name</source>
        <translation>没有文件夹名</translation>
    </message>
    <message>
        <source>, not a folder</source>
        <translation>，不是文件夹</translation>
    </message>
    <message>
        <source>not a bare file name</source>
        <translation>不是单纯的文件名</translation>
    </message>
    <message>
        <source>%1x%2 is larger than the %3x%3 the window admits</source>
        <translation>%1x%2 大于窗口所能接受的 %3x%3</translation>
    </message>
    <message>
        <source>the picture has no frame %1</source>
        <translation>图片没有第 %1 帧</translation>
    </message>
    <message>
        <source>the folder is not empty</source>
        <translation>文件夹不是空的</translation>
    </message>
    <message>
        <source>damaged GIF: </source>
        <translation>GIF 文件已损坏：</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>错误 %1</translation>
    </message>
    <message>
        <source>damaged PNG: </source>
        <translation>PNG 文件已损坏：</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>the file ends before its picture does (its header promises %1 bytes, the file has %2)</source>
        <translation>文件在图片结束之前就结束了（文件头说有 %1 字节，文件只有 %2 字节）</translation>
    </message>
    <message>
        <source>the file ends before its picture does (its run-length rows stop short)</source>
        <translation>文件在图片结束之前就结束了（游程编码的行提前中止）</translation>
    </message>
    <message>
        <source>stopped after %1 frames (--max-frames)</source>
        <translation>录制 %1 帧后停止（--max-frames）</translation>
    </message>
    <message>
        <source>: slot %1 is at (%2, %3) and has not reached its end (%4, %5) with steps (%6, %7)</source>
        <translation>：第 %1 张图片在 (%2, %3)，以步长 (%6, %7) 尚未到达终点 (%4, %5)</translation>
    </message>
    <message>
        <source>; with step x 0 it never will</source>
        <translation>；横向步长为 0，永远到达不了</translation>
    </message>
    <message>
        <source>; with step y 0 it never will</source>
        <translation>；纵向步长为 0，永远到达不了</translation>
    </message>
    <message>
        <source>%1: longer than any path the system opens</source>
        <translation>%1：比系统能打开的任何路径都长</translation>
    </message>
    <message>
        <source>not a recovery file</source>
        <translation>不是恢复文件</translation>
    </message>
    <message>
        <source>the text&apos;s size is %1 to %2 pixels</source>
        <translation>文字大小应为 %1 到 %2 像素</translation>
    </message>
    <message>
        <source>the LCD&apos;s size is 1 to %1 on each side</source>
        <translation>LCD 每边的大小应为 1 到 %1</translation>
    </message>
    <message>
        <source>the text draws nothing</source>
        <translation>文字画不出任何像素</translation>
    </message>
    <message>
        <source>this build of mirelo reads no video but animated WebP (it was built without FFmpeg&apos;s libraries)</source>
        <translation>此版本的 mirelo 只能读取动画 WebP，不能读取视频（构建时没有 FFmpeg 的库）</translation>
    </message>
    <message>
        <source>%1 million</source>
        <translation>%1 百万</translation>
    </message>
    <message>
        <source>not an animation Qt reads: %1</source>
        <translation>不是能读取的动画（Qt：“%1”）</translation>
    </message>
    <message>
        <source>its frames are %1 x %2 pixels, more than %3</source>
        <translation>帧的大小为 %1 x %2 像素，超过了 %3</translation>
    </message>
    <message>
        <source>its first frame cannot be read: %1</source>
        <translation>无法读取第一帧（Qt：“%1”）</translation>
    </message>
    <message>
        <source>not a video mirelo reads (MP4, MOV, WebM, Matroska or AVI): %1</source>
        <translation>不是 mirelo 能读取的视频（MP4、MOV、WebM、Matroska 或 AVI）（FFmpeg：“%1”）</translation>
    </message>
    <message>
        <source>its streams cannot be read: %1</source>
        <translation>无法读取其中的流（FFmpeg：“%1”）</translation>
    </message>
    <message>
        <source>its video is in a form mirelo does not decode</source>
        <translation>视频的编码 mirelo 不能解码</translation>
    </message>
    <message>
        <source>it holds no video</source>
        <translation>其中没有视频</translation>
    </message>
    <message>
        <source>its video has no size</source>
        <translation>视频没有大小</translation>
    </message>
    <message>
        <source>its video cannot be decoded: %1</source>
        <translation>视频无法解码（FFmpeg：“%1”）</translation>
    </message>
    <message>
        <source>a frame has no size that can be read</source>
        <translation>有一帧读不出大小</translation>
    </message>
    <message>
        <source>a frame&apos;s pixels are in a form mirelo cannot scale</source>
        <translation>有一帧的像素格式 mirelo 无法缩放</translation>
    </message>
    <message>
        <source>a frame cannot be scaled</source>
        <translation>有一帧无法缩放</translation>
    </message>
    <message>
        <source>the video is damaged: %1</source>
        <translation>视频已损坏（FFmpeg：“%1”）</translation>
    </message>
    <message>
        <source>the range holds more than %1 frames; choose a shorter one</source>
        <translation>所选范围超过 %1 帧，请选择短一些的范围</translation>
    </message>
    <message>
        <source>the video does not say how long it is; give the range&apos;s end</source>
        <translation>视频没有说明其长度，请给出范围的终点</translation>
    </message>
    <message>
        <source>the range starts at %1 s, after the video&apos;s end at %2 s</source>
        <translation>范围从 %1 秒开始，在视频结束的 %2 秒之后</translation>
    </message>
    <message>
        <source>the range is empty: it ends at %1 s, not after its start at %2 s</source>
        <translation>范围为空：终点 %1 秒不在起点 %2 秒之后</translation>
    </message>
    <message>
        <source>the range holds no frame that can be decoded</source>
        <translation>范围内没有能解码的帧</translation>
    </message>
    <message>
        <source>a frame&apos;s scaling wrote past its rows</source>
        <translation>有一帧缩放时写出了行的范围</translation>
    </message>
    <message>
        <source>Windows does not allow control characters in a name</source>
        <translation>Windows 不允许名称中含有控制字符</translation>
    </message>
    <message>
        <source>Windows does not allow the character %1 in a name</source>
        <translation>Windows 不允许名称中含有字符 %1</translation>
    </message>
    <message>
        <source>Windows does not allow a name that ends in a dot or a space</source>
        <translation>Windows 不允许名称以句点或空格结尾</translation>
    </message>
    <message>
        <source>%1 is the name of a device on Windows</source>
        <translation>%1 是 Windows 的设备名</translation>
    </message>
    <message>
        <source>must be an array of groups, not %1</source>
        <translation>应为组构成的数组，而不是%1</translation>
    </message>
    <message>
        <source>must be one of %1</source>
        <translation>应为以下之一：%1</translation>
    </message>
    <message>
        <source>%1 has the sign byte %2 (only 0x00 and 0xFF are written); taken as %3</source>
        <translation>%1 的符号字节为 %2（只写出 0x00 和 0xFF）；按 %3 处理</translation>
    </message>
    <message>
        <source>%1 is stored as minus zero (FF 00); a description writes 0 as 00 00</source>
        <translation>%1 存为负零（FF 00）；描述文件把 0 写成 00 00</translation>
    </message>
    <message>
        <source>%1 is %2, outside %3 to %4; written as %5</source>
        <translation>%1 为 %2，超出 %3 到 %4；写为 %5</translation>
    </message>
    <message>
        <source>%1 is %2, outside 0 to %3; written as %3</source>
        <translation>%1 为 %2，超出 0 到 %3；写为 %3</translation>
    </message>
    <message>
        <source>%1 is %2 (only 0 and 1 are written); written as true</source>
        <translation>%1 为 %2（只写出 0 和 1）；写为 true</translation>
    </message>
    <message>
        <source>%1: start x</source>
        <translation>%1：起点 x</translation>
    </message>
    <message>
        <source>%1: start y</source>
        <translation>%1：起点 y</translation>
    </message>
    <message>
        <source>%1: end x</source>
        <translation>%1：终点 x</translation>
    </message>
    <message>
        <source>%1: end y</source>
        <translation>%1：终点 y</translation>
    </message>
    <message>
        <source>%1: step x</source>
        <translation>%1：步长 x</translation>
    </message>
    <message>
        <source>%1: step y</source>
        <translation>%1：步长 y</translation>
    </message>
    <message>
        <source>%1: moveClear</source>
        <translation>%1：moveClear</translation>
    </message>
    <message>
        <source>%1: dispClear</source>
        <translation>%1：dispClear</translation>
    </message>
    <message>
        <source>%1: reserved bytes 10 and 15 of its settings are %2 and %3; written as 0</source>
        <translation>%1：设置的保留字节 10 和 15 为 %2 和 %3；写为 0</translation>
    </message>
    <message>
        <source>%1: delay %2 is neither %3 to %4 nor infinite (%5); written as %4</source>
        <translation>%1：停留 %2 既不在 %3 到 %4 之内，也不是无限（%5）；写为 %4</translation>
    </message>
    <message>
        <source>model code %1 belongs to no model (%2 do); written as %3</source>
        <translation>型号代码 %1 不属于任何型号（%2 才是）；写为 %3</translation>
    </message>
    <message>
        <source>the company field (offset %1) is not &quot;ZEM LTD.&quot; and a zero byte; build writes that</source>
        <translation>公司字段（偏移 %1）不是 &quot;ZEM LTD.&quot; 加一个零字节；build 写出的是后者</translation>
    </message>
    <message>
        <source>reserved header bytes %1 to %2 are not all zero; build writes zeros</source>
        <translation>文件头保留字节 %1 到 %2 不全为零；build 写出零</translation>
    </message>
    <message>
        <source>loop count 0 is outside %1 to %2; written as %1, which plays the same</source>
        <translation>循环次数 0 超出 %1 到 %2；写为 %1，播放效果相同</translation>
    </message>
    <message>
        <source>the file holds no picture; build needs at least one</source>
        <translation>文件里没有图片；build 至少需要一张</translation>
    </message>
    <message>
        <source>the file holds %1 pictures, the window has %2 slots; blocks %3 to %1 are left out</source>
        <translation>文件有 %1 张图片，窗口只有 %2 个图片位；第 %3 到 %1 块被舍弃</translation>
    </message>
    <message>
        <source>the name field (offset %1) cannot come from a file name: %2</source>
        <translation>名称字段（偏移 %1）不能由文件名得到：%2</translation>
    </message>
    <message>
        <source>it has nonzero bytes after its first zero byte (at offset %1)</source>
        <translation>第一个零字节之后还有非零字节（在偏移 %1）</translation>
    </message>
    <message>
        <source>it fills all 32 bytes; a file name gives at most 31</source>
        <translation>它占满了全部 32 个字节；文件名最多给出 31 个</translation>
    </message>
    <message>
        <source>it holds a &apos;/&apos;, which no file name can</source>
        <translation>它含有 &apos;/&apos;，文件名不能含有</translation>
    </message>
    <message>
        <source>its bytes are not a name in code page 936 (GBK)</source>
        <translation>它的字节不是代码页 936（GBK）中的名字</translation>
    </message>
    <message>
        <source>block %1 (offset %2)</source>
        <translation>第 %1 块（偏移 %2）</translation>
    </message>
    <message>
        <source>%1 is %2x%3: a bitmap without pixels cannot be loaded into a slot; left out</source>
        <translation>%1 为 %2x%3：没有像素的位图不能载入图片位；已舍弃</translation>
    </message>
    <message>
        <source>%1: its last page has set bits below the picture&apos;s last row; a bitmap cannot carry them</source>
        <translation>%1：最后一页在图片最后一行之下有置位的位；位图无法保存它们</translation>
    </message>
    <message>
        <source>no model is chosen</source>
        <translation>没有选择型号</translation>
    </message>
    <message>
        <source>no picture file is left to save</source>
        <translation>没有剩下可保存的图片文件</translation>
    </message>
    <message>
        <source>the output file cannot be created</source>
        <translation>无法创建输出文件</translation>
    </message>
    <message>
        <source>the output is not a regular file, and only a regular file is ever replaced</source>
        <translation>输出不是普通文件，只有普通文件才会被替换</translation>
    </message>
    <message>
        <source>a picture could no longer be read</source>
        <translation>有一张图片无法再读取</translation>
    </message>
    <message>
        <source>writing the output file failed</source>
        <translation>写入输出文件失败</translation>
    </message>
    <message>
        <source>this build of mirelo writes no APNG (built without FFmpeg)</source>
        <translation>这个版本的 mirelo 不写 APNG（构建时没有 FFmpeg）</translation>
    </message>
    <message>
        <source>this build of mirelo writes no WebP (built without libwebp)</source>
        <translation>这个版本的 mirelo 不写 WebP（构建时没有 libwebp）</translation>
    </message>
    <message>
        <source>the source no longer has frame %1</source>
        <translation>来源已没有第 %1 帧</translation>
    </message>
    <message>
        <source>damaged PNG: the file ends before its picture does</source>
        <translation>PNG 文件已损坏：文件在图片结束之前就结束了</translation>
    </message>
    <message>
        <source>damaged PNG: the compressed data goes on past the last row</source>
        <translation>PNG 文件已损坏：压缩数据在最后一行之后还没有结束</translation>
    </message>
</context>
</TS>
