import java.io.ByteArrayOutputStream;
import java.io.FileOutputStream;
import java.io.OutputStream;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.Properties;

import jp.gr.java_conf.dangan.util.lha.CRC16;
import jp.gr.java_conf.dangan.util.lha.CompressMethod;
import jp.gr.java_conf.dangan.util.lha.LhaHeader;
import jp.gr.java_conf.dangan.util.lha.LhaOutputStream;

// java -cp jlha.jar JlhaWrite.java ARCHIVE METHOD FILE...
// Writes each file with jLHA's encoder for that method, even where storing it would be shorter, as the
// jlha command does not.
public class JlhaWrite {
    public static void main(String[] args) throws Exception {
        try (LhaOutputStream archive = new LhaOutputStream(new FileOutputStream(args[0]))) {
            for (int i = 2; i < args.length; ++i) {
                byte[] data = Files.readAllBytes(Paths.get(args[i]));
                ByteArrayOutputStream packed = new ByteArrayOutputStream();
                Properties options = new Properties();
                try (OutputStream encoder = CompressMethod.connectEncoder(packed, args[1], options)) {
                    encoder.write(data);
                }
                CRC16 crc = new CRC16();
                crc.update(data, 0, data.length);
                LhaHeader header = new LhaHeader(args[i]);
                header.setCompressMethod(args[1]);
                header.setOriginalSize(data.length);
                header.setCompressedSize(packed.size());
                header.setCRC((int) crc.getValue());
                archive.putNextEntryAlreadyCompressed(header);
                archive.write(packed.toByteArray());
                archive.closeEntry();
            }
        }
    }
}
