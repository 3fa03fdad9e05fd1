#!/usr/bin/env python3
"""Writes src/widgets/input/PinyinTable.cpp: the pinyin candidate table of the
Chinese on-screen input (405 keys in 26 buckets by first letter, each key with
its GB2312 characters in GB2312 code order).

Readings come from the pinyin dictionary of go-pinyin (MIT licence, copyright
2016 mozillazg; Debian package golang-github-mozillazg-go-pinyin-dev). Each
GB2312 hanzi (lead byte 0xB0 and above) goes to the key of its first reading
that is a key: tones stripped, "ue" for "üe" and "v" for "ü". A key that stays
empty takes the characters that have it as a further reading. The rows a, ka
and za are fixed. Run it once and commit the output:

    python3 tools/make_pinyin_table.py \
        /usr/share/gocode/src/github.com/mozillazg/go-pinyin/pinyin_dict.go \
        > src/widgets/input/PinyinTable.cpp
"""

import re
import sys
import unicodedata

KEYS = """a ai an ang ao ba bai ban bang bao bei ben beng bi bian biao bie bin bing bo bu ca cai can cang cao ce
cen ceng cha chai chan chang chao che chen cheng chi chong chou chu chuai chuan chuang chui chun chuo ci cong cou
cu cuan cui cun cuo da dai dan dang dao de dei deng di dia dian diao die ding diu dong dou du duan dui dun duo e ei
en er fa fan fang fei fen feng fo fou fu ga gai gan gang gao ge gei gen geng gong gou gu gua guai guan guang gui gun
guo ha hai han hang hao he hei hen heng hong hou hu hua huai huan huang hui hun huo ji jia jian jiang jiao jie jin
jing jiong jiu ju juan jue jun ka kai kan kang kao ke ken keng kong kou ku kua kuai kuan kuang kui kun kuo la lai
lan lang lao le lei leng li lia lian liang liao lie lin ling liu long lou lu luan lue lun luo lv ma mai man mang
mao me mei men meng mi mian miao mie min ming miu mo mou mu na nai nan nang nao ne nei nen neng ni nian niang niao
nie nin ning niu nong nou nu nuan nue nuo nv o ou pa pai pan pang pao pei pen peng pi pian piao pie pin ping po pou
pu qi qia qian qiang qiao qie qin qing qiong qiu qu quan que qun ran rang rao re ren reng ri rong rou ru ruan rui
run ruo sa sai san sang sao se sen seng sha shai shan shang shao she shei shen sheng shi shou shu shua shuai shuan
shuang shui shun shuo si song sou su suan sui sun suo ta tai tan tang tao te tei teng ti tian tiao tie ting tong
tou tu tuan tui tun tuo wa wai wan wang wei wen weng wo wu xi xia xian xiang xiao xie xin xing xiong xiu xu xuan
xue xun ya yan yang yao ye yi yin ying yo yong you yu yuan yue yun za zai zan zang zao ze zei zen zeng zha zhai
zhan zhang zhao zhe zhei zhen zheng zhi zhong zhou zhu zhua zhuai zhuan zhuang zhui zhun zhuo zi zong zou zu zuan
zui zun zuo""".split()

FIXED_ROWS = {"a": "啊阿呵吖嗄腌锕", "ka": "卡喀咯咖胩咔佧", "za": "杂砸咋匝扎咱咂拶"}

LICENCE = """// Readings from go-pinyin's pinyin dictionary:
// Copyright (c) 2016 mozillazg
// Permission is hereby granted, free of charge, to any person obtaining a copy
// of this software and associated documentation files (the "Software"), to deal
// in the Software without restriction, including without limitation the rights
// to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
// copies of the Software, and to permit persons to whom the Software is
// furnished to do so, subject to the following conditions:
// The above copyright notice and this permission notice shall be included in all
// copies or substantial portions of the Software.
// THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
// IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
// FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
// AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
// LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
// OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
// SOFTWARE."""


def plain_reading(reading):
    text = unicodedata.normalize("NFD", reading)
    text = text.replace("u\u0308", "v")
    text = "".join(c for c in text if not unicodedata.combining(c))
    return text.replace("ve", "ue").lower()


def read_dictionary(path):
    readings = {}
    pattern = re.compile(r'^\s*0x([0-9A-Fa-f]+):\s*"([^"]*)"')
    with open(path, encoding="utf-8") as source:
        for line in source:
            match = pattern.match(line)
            if match:
                readings[int(match.group(1), 16)] = [plain_reading(r) for r in match.group(2).split(",")]
    return readings


def gb2312_hanzi():
    for lead in range(0xB0, 0xF8):
        for trail in range(0xA1, 0xFF):
            try:
                text = bytes([lead, trail]).decode("gb2312")
            except UnicodeDecodeError:
                continue
            yield lead << 8 | trail, text


def build_rows(readings):
    keys = set(KEYS)
    rows = {key: [] for key in KEYS}
    hanzi = list(gb2312_hanzi())
    for code, text in hanzi:
        for reading in readings.get(ord(text), []):
            if reading in keys:
                rows[reading].append(code)
                break
    for key in KEYS:
        if not rows[key]:
            rows[key] = [code for code, text in hanzi if key in readings.get(ord(text), [])[1:]]
    for key, text in FIXED_ROWS.items():
        rows[key] = [int.from_bytes(c.encode("gb2312"), "big") for c in text]
    return rows


def c_bytes(codes):
    return "".join("\\x%02X\\x%02X" % (code >> 8, code & 0xFF) for code in codes)


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else \
        "/usr/share/gocode/src/github.com/mozillazg/go-pinyin/pinyin_dict.go"
    rows = build_rows(read_dictionary(path))
    empty = [key for key in KEYS if not rows[key]]
    if empty:
        sys.exit("keys without characters: " + " ".join(empty))
    out = sys.stdout
    out.write("// Generated by tools/make_pinyin_table.py; do not edit.\n")
    out.write(LICENCE + "\n\n")
    out.write('#include "widgets/input/PinyinTable.h"\n\n')
    out.write("// %d keys, %d characters.\n" % (len(KEYS), sum(len(r) for r in rows.values())))
    out.write("const PinyinEntry kPinyinEntries[kPinyinEntryCount] = {\n")
    for key in KEYS:
        codes = rows[key]
        for start in range(0, len(codes), 12):
            prefix = '    {"%s",\n     ' % key if start == 0 else "     "
            out.write('%s"%s"' % (prefix, c_bytes(codes[start:start + 12])))
            out.write("},\n" if start + 12 >= len(codes) else "\n")
    out.write("};\n")


if __name__ == "__main__":
    main()
