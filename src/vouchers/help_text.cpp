#include "vouchers/help_text.h"

#include "common/page_frame.h"
#include "platform/print_device.h"

const QStringList& helpTextLines() {
  static const QStringList lines = {
    QStringLiteral("   "),
    QStringLiteral("　　    使用说明："),
    QStringLiteral("　　　　　　　　　　　"),
    QStringLiteral("    一、本软件在一般微型计算机上运行，配一台打印机即可打印凭证和各种账表。"),
    QStringLiteral("        程序文件放在同一个文件夹内，首次运行时在该文件夹下自动建立数据文件"),
    QStringLiteral("        夹“财务数据库”，全部数据都保存在其中，请勿改动或删除其中的文件。"),
    QStringLiteral("    二、系统密码,进入后由用户自行设置。"),
    QStringLiteral("    三、入机后，首先在“初始设置”中按提示输入“起用年月”，即可进入起用状态。"),
    QStringLiteral("    四、请仔细阅读以下内容，其后即可按菜单项展开作业。"),
    QStringLiteral("    五、会计账务管理："),
    QStringLiteral("        ① 会计科目编码：一级科目3位，二级科目2位，三级科目2位，即一级科目编"),
    QStringLiteral("          码共3位，二级科目编码共5位，三级科目编码共7位。下级科目编码的前几"),
    QStringLiteral("          位须与上级科目编码相同。凭证只能使用末级科目。"),
    QStringLiteral("        ② 往来单位和费用项目实行辅助管理：在科目设置中将往来科目设为单位管"),
    QStringLiteral("          理，将费用科目设为项目管理，再录入单位或项目的编码和名称，录入凭"),
    QStringLiteral("          证时即可选择单位或项目，并可查询打印应收应付辅助账和管理项目辅助"),
    QStringLiteral("          账。"),
    QStringLiteral("        ③ 资产负债表和收入支出表的各项目由用户自行定义，每个项目可由若干科"),
    QStringLiteral("          目的余额或发生额相加减而成，定义一次以后各月通用，如有变动可随时"),
    QStringLiteral("          修改。"),
    QStringLiteral("        ④ 日记账、明细账和辅助账可以只查询打印所选月份，也可以从所选月份开"),
    QStringLiteral("          始连续查询打印此后各月，在“会计账务管理年月”中选择月份时按提示确"),
    QStringLiteral("          认即可；总账自动连续至本年最后一个已有月份。日记账科目须在科目设"),
    QStringLiteral("          置中指定。"),
    QStringLiteral("        ⑤ 凭证预处理：本月尚未结账而需要录入下月凭证时，可先进行凭证预处理，"),
    QStringLiteral("          所录凭证直接存入下月，本月结账后即可在下月记账。预处理期间不能修"),
    QStringLiteral("          改凭证类别。"),
    QStringLiteral("          每月凭证录入完毕并审核后，执行“结转至下月”，系统计算各科目余额并"),
    QStringLiteral("          转入下月；结账后如需修改本月凭证，在下月未增删账户前可“反结转至上"),
    QStringLiteral("          月”。凭证类别和常用摘要在“凭证类别设置”和“常用摘要库增删”中设定。"),
    QStringLiteral("        ⑥ 凭证摘要栏键入小数点可以复制上行摘要。"),
    QStringLiteral("    六、固定资产管理，可以按类别、按部门设置管理，也可以不设置。"),
    QStringLiteral("    七、进销存管理："),
    QStringLiteral("        ① 使用前须先对存货进行编码，编码宜按类别编排，以便分类汇总和查询。"),
    QStringLiteral("        ② 存货编码不超过8个字符，可用数字或字母，同一存货只能有一个编码。"),
    QStringLiteral("        ③ 入库单和出库单均须编号，同一月份内同类单据的编号不能重复，录入时"),
    QStringLiteral("          请按顺序编号。"),
    QStringLiteral("        ④ 单位内部领用按成本价出库，不计销售收入，月末按领用部门汇总。"),
    QStringLiteral("        ⑤ 产成品入库按实际成本入账；成本尚未确定时，可先按估计成本入库，月"),
    QStringLiteral("          末再行调整。"),
    QStringLiteral("        ⑥ 期初数据可以分批录入，全部录入并核对无误后再开始日常业务处理。"),
    QStringLiteral("        ⑦ 盘点结果有两种入账方式：一是按盘盈、盘亏数量填制入库单或出库单；"),
    QStringLiteral("          二是直接录入实存数量，由系统计算盘盈、盘亏并作相应处理。"),
    QStringLiteral("          盘点前请先将本月单据全部录入完毕，盘点后再进行月末处理。"),
    QStringLiteral("          进销存各月数据分月保存，月末处理后自动转入下月。"),
    QStringLiteral("    八、工资管理："),
    QStringLiteral("        ① 工资表项目由用户自行设置，收入项目最多15项，扣款项目最多9项，应"),
    QStringLiteral("          发合计、扣款合计和实发金额由系统自动计算。"),
    QStringLiteral("        ② 按出勤或工作量计发的项目可以定义计算方法，其计算公式为："),
    QStringLiteral("             所得＝基准金额÷定义月工数或权数×个人实际月工数或权数×计算系数"),
    QStringLiteral("          月工数或权数和计算系数在项目定义中设定，个人实际数每月录入。"),
    QStringLiteral("        ③ 人员可以按部门编排，工资表按部门打印并汇总，人员增减可以随时进"),
    QStringLiteral("          行。"),
    QStringLiteral("        ④ 工资数据按月保存，每月计算完毕后可打印工资表、工资条和汇总表；"),
    QStringLiteral("          转入下月时固定项目自动带入，变动项目在下月重新录入或计算。"),
    QStringLiteral("          历史工资数据可以随时查询打印。"),
    QStringLiteral("    九、可随时查看或打印以前年度的账表(从使用本软件开始)。"),
    QStringLiteral("    十、数据备份：请定期将“财务数据库”文件夹中的全部文件复制到移动存储器"),
    QStringLiteral("        或其他计算机上保存，以防计算机故障造成数据丢失。需要恢复时，将备份"),
    QStringLiteral("        的文件复制回“财务数据库”文件夹即可。"),
    QStringLiteral("    十一、固定资产、进销存、工资三个子系统既可与会计账务配合使用，也可以"),
    QStringLiteral("          各自单独使用。"),
    QStringLiteral("    "),
    QStringLiteral("　　　"),
    QStringLiteral("              软件特点"),
    QStringLiteral("    "),
    QStringLiteral("    1、简明实用：界面与手工凭证、账簿的格式相同，菜单按业务顺序排列，无需"),
    QStringLiteral("       专门培训即可上手。"),
    QStringLiteral("    2、功能齐全：包括会计账务、固定资产、进销存和工资四个子系统，适合事业"),
    QStringLiteral("       单位日常财务管理的需要。"),
    QStringLiteral("    3、数据安全：凭证审核后不能修改或删除，结账和审核须输入密码，历史数据"),
    QStringLiteral("       按设定的年数保存。"),
    QStringLiteral("    4、查询方便：凭证、总账、明细账、日记账、辅助账和各种报表均可随时查询"),
    QStringLiteral("       打印，并可跨月连续查询。"),
    QStringLiteral("    5、运行稳定：数据以文件形式保存在本机，无需另装数据库软件，占用资源少，"),
    QStringLiteral("       运行速度快；备份和恢复只需复制“财务数据库”文件夹中的文件，操作简"),
    QStringLiteral("       单可靠。"),
  };
  return lines;
}

namespace {
constexpr int TitleLine = 2;    // 使用说明
constexpr int HeadingLine = 65;  // 软件特点

void setFont(PrintDevice& p, double size, bool bold) {
  p.setFontName(PageFrame::fontName());
  p.setFontItalic(false);
  p.setFontBold(bold);
  p.setFontSize(size);
}
}  // namespace

void printHelpText(PrintDevice& p) {
  const QStringList& lines = helpTextLines();
  p.printLine();
  for (int k = TitleLine; k <= int(lines.size()); ++k) {
    const bool emphasised = k == TitleLine || k == HeadingLine;
    setFont(p, emphasised ? 11 : 10, emphasised);
    // The device carries a line that would pass the foot of the page over to the next page.
    p.printLine(lines[k - 1]);
  }
  p.newPage();
  p.endDoc();
}
